#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// A font as the panes use it, laid out field for field like the Windows
// LOGFONTA structure so the Win32 side can copy it with memcpy. Height is
// stored as minus the point size.
struct FontRecord {
  static constexpr std::size_t kFaceNameSize = 32;  // bytes, terminating NUL included

  std::int32_t lfHeight = 0;
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  char lfFaceName[kFaceNameSize] = {};
};

static_assert(std::is_trivially_copyable_v<FontRecord> && std::is_standard_layout_v<FontRecord>);
static_assert(sizeof(FontRecord) == 60, "FontRecord must match LOGFONTA");
static_assert(offsetof(FontRecord, lfHeight) == 0);
static_assert(offsetof(FontRecord, lfWidth) == 4);
static_assert(offsetof(FontRecord, lfEscapement) == 8);
static_assert(offsetof(FontRecord, lfOrientation) == 12);
static_assert(offsetof(FontRecord, lfWeight) == 16);
static_assert(offsetof(FontRecord, lfItalic) == 20);
static_assert(offsetof(FontRecord, lfUnderline) == 21);
static_assert(offsetof(FontRecord, lfStrikeOut) == 22);
static_assert(offsetof(FontRecord, lfCharSet) == 23);
static_assert(offsetof(FontRecord, lfOutPrecision) == 24);
static_assert(offsetof(FontRecord, lfClipPrecision) == 25);
static_assert(offsetof(FontRecord, lfQuality) == 26);
static_assert(offsetof(FontRecord, lfPitchAndFamily) == 27);
static_assert(offsetof(FontRecord, lfFaceName) == 28);
