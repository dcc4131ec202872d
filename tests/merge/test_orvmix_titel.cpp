// The merge wizard's caption, spelt right.
#include "merge/orvmixassi.h"

#include "tempdir.h"
#include "testprompt.h"

#include <gtest/gtest.h>

// Builds the wizard without showing it and compares its window title with the full German text,
// letter by letter.
class OrvMixTitel : public TempDirTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(OrvMixTitel, TheCaptionSaysAssistent) {
    TOrvMixForm w;
    EXPECT_EQ(w.windowTitle().toStdString(), "OrvMix - Assistent zum Mischen von Befragungen");
}
