/*
 * Sets startExpression once, at start, on the face of the referenced body. Both the body and its
 * face may be absent, and then nothing is changed.
 */
#include "triggers/SetExpressionNoCharacter.h"

#include "characters/Character.h"
#include "characters/CharacterBody.h"
#include "platform/data/Fields.h"

namespace zv {

void SetExpressionNoCharacter::DescribeFields(FieldTable<SetExpressionNoCharacter>& t) {
    t.Add("body", &SetExpressionNoCharacter::body).Add("startExpression", &SetExpressionNoCharacter::startExpression);
}

void SetExpressionNoCharacter::Start() {
    CharacterBody* figure = body.Get();
    if (figure && figure->face) figure->face->ChangeExpression(startExpression);
}

}  // namespace zv
