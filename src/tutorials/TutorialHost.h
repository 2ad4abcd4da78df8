#pragma once

#include "platform/engine/Sequence.h"

#include <optional>
#include <vector>

namespace zv {

class ReadContext;

// What the tutorials need of the game controller, which implements it: the saved progress per tutorial,
// the flag that holds a section's completion, the tutorial events and the free reveal gem. The statics
// reach the running controller and check every tutorial number, so level data with a bad number is
// logged and ignored instead of indexing past the progress list.
class TutorialHost {
public:
    // Entries of the saved progress list.
    static constexpr int kTutorialCount = 4;

    virtual ~TutorialHost() = default;

    virtual std::vector<int>& TutorialProgress() = 0;
    virtual bool TutorialActive() const = 0;
    virtual void SetTutorialActive(bool active) = 0;
    virtual void SendTutorialEvent(int tutorialNo, int stageNo) = 0;
    virtual bool MinimalUI() const = 0;
    // One more reveal-gem use, given by the power-up tutorial.
    virtual void GrantRevealGemUse() = 0;
    virtual void SaveTutorials() = 0;
    // The section the level resumes at after the bonus level of the chosen funnel's first link; false (logged)
    // without a catalogue or a link.
    virtual bool SetBonusResumeSection(int section) = 0;
    // Levels in the chosen funnel; 0 without a catalogue.
    virtual int CampaignLevelCount() const = 0;
    // One rewarded advert, the game paused while it shows; *granted is set once it is over (false for a failure
    // or no answer). `granted` must outlive the sequence.
    virtual Sequence ShowRewardedAdvert(bool* granted) = 0;
    virtual void ReportMissedGemsAdvert() = 0;

    // The running game controller's, if any.
    static TutorialHost* Current();
    // The tutorial's progress; none without a controller or for a number out of range (logged).
    static std::optional<int> Progress(int tutorialNo);
    // Writes the progress; false (logged) without a controller or for a number out of range.
    static bool SetProgress(int tutorialNo, int value);
    // Writes the progress, reports the stage and, when asked, saves.
    static void CompleteStage(int tutorialNo, int stageNo, bool save);
    static void SetActive(bool active);
    static bool Active();
    // A data fault for validate: a tutorial number that would index past the progress list.
    static void CheckTutorialNo(int tutorialNo, ReadContext& ctx);
    static bool ValidTutorialNo(int tutorialNo, int tutorialCount) {
        return tutorialNo >= 0 && tutorialNo < tutorialCount;
    }
};

}  // namespace zv
