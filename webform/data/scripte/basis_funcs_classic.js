<script>
/* Gemeinsame Funktionen der klassischen Online-Formulare */
var isreturn = false;
var slidervars = [{--slidervars--}];
var slidervalues = [{--slidervalues--}];

function initanzeigen() {
/*initvalues();*/
  for (var i = 0; i < slidervalues.length; i++) {
    var regler = slidervalues[i];
    if (regler.length >= 3 && document.getElementById(regler[0])) {
      showrangevalue(regler[0], regler[1], regler[2]);
    }
  }
  var felder = document.getElementsByTagName("textarea");
  for (var k = 0; k < felder.length; k++) {
    restAnzeigen(felder[k]);
  }
  document.addEventListener("mousedown", function () { isreturn = false; });
}

function feldElement(feld) {
  return document.getElementById(feld);
}

{--basis_funcs--}

function restAnzeigen(element) {
  if (!element || !element.id) {
    return;
  }
  var anzeige = document.getElementById(element.id + "_v");
  var grenze = parseInt(element.getAttribute("maxlength"), 10);
  if (anzeige && grenze > 0) {
    anzeige.innerHTML = (grenze - element.value.length) + " Zeichen";
  }
}

function checkRest(e, feld) {
  restAnzeigen(document.getElementById(feld));
  return true;
}

function printhtml() {
  var reiter = document.getElementsByClassName("tab");
  var vorher = [];
  for (var i = 0; i < reiter.length; i++) {
    vorher.push(reiter[i].style.display);
    reiter[i].style.display = "block";
  }
  window.print();
  for (var k = 0; k < reiter.length; k++) {
    reiter[k].style.display = vorher[k];
  }
}

function showrangevalue(feld, basis, richtung) {
  var regler = document.getElementById(feld);
  var anzeige = document.getElementById(feld + "_v");
  if (!regler || !anzeige) {
    return;
  }
  var position = parseInt(regler.value, 10);
  var wert = richtung < 0 ? basis + parseInt(regler.max, 10) - position : basis + position;
  anzeige.innerHTML = (basis < 0 && wert > 0 ? "+" : "") + wert;
}

</script>
