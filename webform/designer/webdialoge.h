// Fills the designer's hooks with the dialogs: from the layout dialog library drop-down lists,
// read-only fields, answer checks, sliders, the captions of the TAN fields, sections, the jump
// table and the imprint; from the designer the collection point's reply page.
#pragma once

namespace Webform {

void OptionsDialogeAnschliessen();

} // namespace Webform
