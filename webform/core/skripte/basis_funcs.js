function naechstesFeld(feld) {
  var element = feldElement(feld);
  if (!element || !element.form) {
    return;
  }
  var liste = element.form.elements;
  for (var i = 0; i < liste.length; i++) {
    if (liste[i] == element) {
      for (var j = i + 1; j < liste.length; j++) {
        if (liste[j].type != "hidden" && !liste[j].disabled && liste[j].offsetParent !== null) {
          liste[j].focus();
          return;
        }
      }
      return;
    }
  }
}

/* Enter in a number field moves on instead of sending the form. */
function checkReturn(e, feld) {
  var taste = e.keyCode || e.which;
  isreturn = (taste == 13);
  if (isreturn) {
    naechstesFeld(feld);
  }
  return true;
}
