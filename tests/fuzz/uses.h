// A damaged file does its harm when a facility works with it. So an input may begin with a use, which says
// what is then done: the letter of an action, a type code and an entity's name; or the name of a session.
#pragma once

#include <map>

#include "fuzz/readers.h"
#include "records/description.h"

namespace sw::fuzz {

/// Goes through the fields of a form, types, scrolls, follows a field, accepts and agrees.
inline constexpr std::string_view answers =
    "\r1\t\x1bOS\x1bOR\r\x1bOB\x1bOB\x1bOQ\x1bOP\x1b[2~\r\r\x1bOP\x1b[3~\x1bOA\x1b[Z\x1bOP\r\x1b[6~\x1b[5~"
    "some words\r\t\t\x1bOP\x1bOB\x1bORYY\rY\x1bORY\x03Y\r\x03Y";

void carry_out(std::string_view use);

/// Each report of the demo, its document, and every action on an entity.
Seeds uses_of(std::string_view entity);

/// The stored records of the demo project, under the type codes and names of their entities.
std::multimap<std::string, std::string> demo_entities();

std::vector<std::string> records_of(std::string_view set);

/// In the place of the record that has its key, if there is one.
void put_record(std::string_view set, records::FileMode mode, std::string_view record,
                std::size_t key_length);

}  // namespace sw::fuzz
