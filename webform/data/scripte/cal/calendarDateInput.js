/* Date input of the classic form: day, month and year lists that keep a hidden field named after
   the question in the form DD.MM.YYYY. DateInput(name, required, format, start) writes the lists
   where it is called; the start date is DD.MM.YYYY (today when it is empty or no date). */
var DateInput_monate = ["Januar", "Februar", "M\u00e4rz", "April", "Mai", "Juni", "Juli", "August",
  "September", "Oktober", "November", "Dezember"];

function DateInput_zwei(zahl) {
  return (zahl < 10 ? "0" : "") + zahl;
}

function DateInput_setzen(name) {
  var tag = document.getElementById(name + "_tag");
  var monat = document.getElementById(name + "_monat");
  var jahr = document.getElementById(name + "_jahr");
  var feld = document.getElementById(name);
  if (!tag || !monat || !jahr || !feld) {
    return;
  }
  var j = parseInt(jahr.value, 10);
  var m = parseInt(monat.value, 10);
  var t = parseInt(tag.value, 10);
  var tage = new Date(isNaN(j) ? 2000 : j, m, 0).getDate();
  if (t > tage) {
    t = tage;
    tag.value = String(t);
  }
  feld.value = isNaN(j) ? "" : DateInput_zwei(t) + "." + DateInput_zwei(m) + "." + j;
}

function DateInput(name, pflicht, format, start) {
  var teile = String(start || "").split(".");
  var t = parseInt(teile[0], 10);
  var m = parseInt(teile[1], 10);
  var j = parseInt(teile[2], 10);
  if (!(t >= 1 && t <= 31 && m >= 1 && m <= 12 && j >= 1000)) {
    var heute = new Date();
    t = heute.getDate();
    m = heute.getMonth() + 1;
    j = heute.getFullYear();
  }
  var html = "<span class=\"ov-datum\">";
  html += "<select id=\"" + name + "_tag\" onchange=\"DateInput_setzen('" + name + "')\">";
  for (var i = 1; i <= 31; i++) {
    html += "<option value=\"" + i + "\"" + (i == t ? " selected" : "") + ">" + DateInput_zwei(i) + "<\/option>";
  }
  html += "<\/select> ";
  html += "<select id=\"" + name + "_monat\" onchange=\"DateInput_setzen('" + name + "')\">";
  for (var k = 1; k <= 12; k++) {
    html += "<option value=\"" + k + "\"" + (k == m ? " selected" : "") + ">" + DateInput_monate[k - 1] + "<\/option>";
  }
  html += "<\/select> ";
  html += "<input type=\"number\" id=\"" + name + "_jahr\" value=\"" + j + "\" min=\"1000\" max=\"9999\" size=\"4\" " +
    "onchange=\"DateInput_setzen('" + name + "')\">";
  html += "<input type=\"hidden\" id=\"" + name + "\" name=\"" + name + "\" value=\"" +
    DateInput_zwei(t) + "." + DateInput_zwei(m) + "." + j + "\">";
  html += "<\/span>";
  document.write(html);
}
