/*
 * Gives the test components' fields the names under which data refers to them, and adds the
 * component types to the shared registry. Tests call RegisterTestComponents before loading data
 * that names these types.
 */
#include "TestComponents.h"

#include "platform/data/Fields.h"

namespace zv::test {

void Stop::DescribeFields(FieldTable<Stop>& t) {
    t.Add("wait", &Stop::wait).Add("node", &Stop::node).Add("extras", &Stop::extras);
}

void Walker::DescribeFields(FieldTable<Walker>& t) {
    t.Add("speed", &Walker::speed)
        .Add("hp", &Walker::hp)
        .Add("brave", &Walker::brave)
        .Add("title", &Walker::title)
        .Add("mood", &Walker::mood)
        .Add("offset", &Walker::offset)
        .Add("facing", &Walker::facing)
        .Add("tint", &Walker::tint)
        .Add("ease", &Walker::ease)
        .Add("stops", &Walker::stops)
        .Add("home", &Walker::home)
        .Add("friendWalker", &Walker::friendWalker)
        .Add("pokes", &Walker::pokes);
}

void Step::DescribeFields(FieldTable<Step>& t) { t.Add("delay", &Step::delay); }

void JumpStep::DescribeFields(FieldTable<JumpStep>& t) {
    // Takes over the base's fields, so a JumpStep accepts "delay" as well as "height".
    t.Inherit<Step>();
    t.Add("height", &JumpStep::height);
}

void WaitStep::DescribeFields(FieldTable<WaitStep>& t) { t.Inherit<Step>(); }

void Chain::DescribeFields(FieldTable<Chain>& t) { t.Add("steps", &Chain::steps).Add("firstJump", &Chain::firstJump); }

void Track::DescribeFields(FieldTable<Track>& t) { t.Add("legs", &Track::legs).Add("start", &Track::start); }

// Checks rules that concern the loaded values as a whole. Both checks run, so a track lacking legs
// and start gets two errors in one go. Each scope lives in its own block, so its field name
// applies to that one error only.
void Track::CheckLoaded(ReadContext& ctx) const {
    if (legs.empty()) {
        FieldPathScope at(ctx, "legs");
        ctx.Error("a track needs at least one leg");
    }
    if (!start) {
        FieldPathScope at(ctx, "start");
        ctx.Error("a track needs a start");
    }
}

void RegisterTestComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Register<Walker>();
    r.Register<Step>();
    r.Register<JumpStep>();
    r.Register<WaitStep>();
    r.Register<Chain>();
    r.Register<Track>();
}

}  // namespace zv::test
