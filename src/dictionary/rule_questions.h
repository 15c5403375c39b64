#pragma once

namespace sw::dictionary {

/// Lets the rules of forms and reports ask for type codes, entity names and Tables of Codes.
void answer_rule_questions();

}  // namespace sw::dictionary
