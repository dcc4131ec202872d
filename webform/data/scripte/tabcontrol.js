// Sections of a classic form: one tab is shown at a time. The designer fills the placeholders:
// the forward and backward steps of every tab, the jump conditions, the section of every question,
// the section string and the form's name. A line that names a button the form does not show is
// put out of action by the designer.
var currentTab = 0;
var formname = "{--formname--}";
var vorwaerts = [{--vorwaerts--}];
var rueckwaerts = [{--rueckwaerts--}];
var frapos = "{--frapos--}".split(",");
var abschnitte = "{--abschnitte--}".split(",");
var jpv = vorwaerts.slice();
var jpr = rueckwaerts.slice();

// The steps of the tabs as the answers given so far want them.
function sprungbedingungen() {
  jpv = vorwaerts.slice();
  jpr = rueckwaerts.slice();
  try {
{--radiochecks--}
  } catch (fehler) {
    jpv = vorwaerts.slice();
    jpr = rueckwaerts.slice();
  }
}

function knopf(id, zeigen) {
  var element = document.getElementById(id);
  if (element) {
    element.style.display = zeigen ? "inline-block" : "none";
  }
}

function schritte(n, anzahl) {
  var punkte = document.getElementsByClassName("step");
  for (var i = 0; i < punkte.length; i++) {
    punkte[i].className = "step" + (i < n ? " finish" : "") + (i == n ? " active" : "");
  }
  var balken = document.getElementById("progressbar");
  if (balken) {
    var prozent = anzahl > 1 ? Math.round(100 * n / (anzahl - 1)) : 100;
    balken.style.width = prozent + "%";
    balken.innerHTML = prozent + "%";
  }
}

function showTab(n) {
  var reiter = document.getElementsByClassName("tab");
  if (reiter.length == 0) {
    return;
  }
  if (n > reiter.length - 1) {
    n = reiter.length - 1;
  }
  if (n < 0) {
    n = 0;
  }
  for (var i = 0; i < reiter.length; i++) {
    reiter[i].style.display = (i == n) ? "block" : "none";
  }
  currentTab = n;
  var letzter = (n == reiter.length - 1);
  knopf("firstBtn", n > 0);
  knopf("prevBtn", n > 0);
  knopf("nextBtn", !letzter);
  knopf("lastBtn", !letzter);
  knopf("senden", letzter);
  schritte(n, reiter.length);
}

function nextPrev(richtung) {
  var formular = document.forms[formname];
  sprungbedingungen();
  if (richtung > 0) {
    if (formular && !OV_Validator(formular, currentTab)) {
      return false;
    }
    var weite = jpv[currentTab];
    if (!(weite >= 1)) {
      weite = 1;
    }
    showTab(currentTab + weite);
  } else {
    var zurueck = jpr[currentTab];
    if (!(zurueck <= -1)) {
      zurueck = -1;
    }
    showTab(currentTab + zurueck);
  }
  window.scrollTo(0, 0);
  return false;
}

function gotoTab(n) {
  showTab(n);
}

function firsttab() {
  showTab(0);
}

function lasttab() {
  var formular = document.forms[formname];
  var reiter = document.getElementsByClassName("tab");
  while (currentTab < reiter.length - 1) {
    if (formular && !OV_Validator(formular, currentTab)) {
      return false;
    }
    sprungbedingungen();
    var weite = jpv[currentTab];
    showTab(currentTab + (weite >= 1 ? weite : 1));
  }
  return false;
}

// At the start: the first tab, and the checks of the last tab before the form is sent.
function initvalues() {
  var formular = document.forms[formname];
  if (formular) {
    formular.addEventListener("submit", function (e) {
      if (!e.defaultPrevented && !OV_Validator(formular, currentTab)) {
        e.preventDefault();
      }
    });
  }
  showTab(0);
}
