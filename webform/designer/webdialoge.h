// Fills the designer's option hooks with the question option dialogs of the layout dialog library:
// drop-down lists, read-only fields, answer checks, sliders and the captions of the TAN fields.
#pragma once

namespace Webform {

void OptionsDialogeAnschliessen();

} // namespace Webform
