#pragma once

#include "tutorials/TriggerGemTutorial0.h"

namespace zv {

// The reveal-gem power-up tutorial, in stages saved as they pass: a free use and the press of the power-up
// (0), the hunt for the crystal it reveals (1), the closing words (2). A restart resumes at the saved stage,
// so the free use is given once.
class TriggerGemTutorial1 : public TriggerGemTutorial0 {
    ZV_COMPONENT(TriggerGemTutorial1)
public:
    int startingAmountRantPosition = -1;
    std::string unlimitedPowerUpsText;
    std::string startingAmountRantTextStart;
    std::string startingAmountRantTextEnd;

    Sequence RunTutorial() override;
    void ShowObject(bool show) override;

    // The closing words with the power-up line replaced; the designer's lines stay as they are.
    std::vector<Dialogue> ClosingLines() const;

    static void DescribeFields(FieldTable<TriggerGemTutorial1>& t);

private:
    void RefreshRevealGemControl();
};

}  // namespace zv
