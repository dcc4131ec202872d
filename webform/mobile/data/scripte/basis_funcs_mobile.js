<script>
/* Gemeinsame Funktionen der mobilen Online-Formulare */
var isreturn = false;

function initanzeigen() {
/*initvalues();*/
  document.addEventListener("mousedown", function () { isreturn = false; });
  document.addEventListener("touchstart", function () { isreturn = false; });
}

function feldElement(feld) {
  return document.getElementById(feld) || document.getElementsByName(feld)[0];
}

{--basis_funcs--}
</script>
