// A relationship as the traversal finds it, before it becomes a row.
#pragma once

#include "dictionary/relationship_types.h"

namespace sw::report {

struct RelatedEntity {
  dictionary::EntityKey key;
  dictionary::TypeNumber type = dictionary::TypeNumber::none;
};

/// `a` and `b` are always the sides of the forward verb.
struct Relationship {
  RelatedEntity a;
  RelatedEntity b;
  const dictionary::VerbRow* verb = nullptr;
  bool inverse = false;  ///< Its row is written from side B.

  [[nodiscard]] const RelatedEntity& first() const { return inverse ? b : a; }
  [[nodiscard]] const RelatedEntity& second() const { return inverse ? a : b; }

  [[nodiscard]] dictionary::RelationshipKey key() const {
    return dictionary::build_relationship_key(first().key, second().key, verb->name(inverse));
  }
};

}  // namespace sw::report
