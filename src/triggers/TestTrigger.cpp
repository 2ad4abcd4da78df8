/*
 * Compares inputTrigger with the value saved last time and passes a change on to the target as a
 * single Trigger or ResetTrigger call.
 */
#include "triggers/TestTrigger.h"

#include "platform/data/Fields.h"

namespace zv {

void TestTrigger::Update() {
    if (inputTrigger == savedTrigger) return;
    if (Triggerable* target = triggerToTest.Get()) {
        if (inputTrigger)
            target->Trigger();
        else
            target->ResetTrigger();
    }
    // Saved even when no target is set, so that flip is dropped and not delivered later.
    savedTrigger = inputTrigger;
}

void TestTrigger::DescribeFields(FieldTable<TestTrigger>& t) {
    t.Add("triggerToTest", &TestTrigger::triggerToTest)
        .Add("inputTrigger", &TestTrigger::inputTrigger)
        .Add("savedTrigger", &TestTrigger::savedTrigger);
}

}  // namespace zv
