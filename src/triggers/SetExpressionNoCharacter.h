#pragma once

#include "characters/FaceControl.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zv {

class CharacterBody;

// Gives a body that belongs to no character (a figure in the scenery) its face.
class SetExpressionNoCharacter : public Component {
    ZV_COMPONENT(SetExpressionNoCharacter)
public:
    Ref<CharacterBody> body;
    FaceControl::FacialExpressions startExpression = FaceControl::FacialExpressions::Smiling;

    void Start() override;

    static void DescribeFields(FieldTable<SetExpressionNoCharacter>& t);
};

}  // namespace zv
