#pragma once
// The person's choices kept between runs, in the program's user settings.

#include <QString>

namespace tavro::ui {

// The choice stored under `key`, or `fallback` when none is stored.
bool StoredChoice(const QString& key, bool fallback);

// Stores a choice under `key`.
void StoreChoice(const QString& key, bool value);

// The text stored under `key`, or an empty one.
QString StoredText(const QString& key);

// Stores a text under `key`.
void StoreText(const QString& key, const QString& value);

}  // namespace tavro::ui
