#pragma once

#include <string>

#include "capture/field_rules.h"

// Told of every text a QSO field settles on, whoever changed it (typing,
// paste, capture, clearing): after reshaping, or empty after a rejection.
// The console implements it and hands it to the fields.
class QsoFieldObserver {
 public:
  virtual void OnFieldText(qso_field::FieldKind kind, const std::string& text) = 0;

 protected:
  ~QsoFieldObserver() = default;
};
