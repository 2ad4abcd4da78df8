#pragma once

#include "platform/engine/Component.h"

#include <string>
#include <vector>

namespace zv::test {

// Writes every lifecycle call it receives into a shared journal, tagged with its name.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>* journal, std::string tag) : journal(journal), tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& what) { journal->push_back(tag + "." + what); }

    std::vector<std::string>* journal;
    std::string tag;
};

}  // namespace zv::test
