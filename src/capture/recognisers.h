#pragma once

// Pure tests and mappings that decide what a piece of QSO text is: a state,
// a grid square, an IOTA reference, a signal report or a call sign. Texts are
// single-byte Windows-1252; the slashed zero (0xD8) counts as a digit
// wherever 0 does. None of them folds case or trims white space.

#include <optional>
#include <string>
#include <string_view>

inline constexpr char kSlashedZero = '\xD8';

// True for 0 to 9 and the slashed zero.
bool IsQsoDigit(char c);

// True when the text holds at least one QSO digit.
bool HoldsQsoDigit(std::string_view text);

// The two-letter code of the state an upper-case text names (trailing white
// space already removed), or nothing. The text matches a state when it equals
// its code or begins with one of its names; the first match in table order wins.
std::optional<std::string_view> FindStateCode(std::string_view text);

// A complete grid square: NNDD or NNDDNN (N a non-digit, D a QSO digit).
bool IsGridSquare(std::string_view text);

// A grid square being typed: the first 1 to 6 characters of NNDDNN.
bool IsGridPrefix(std::string_view text);

// A complete IOTA reference: NNDDD or NN-DDD.
bool IsIotaReference(std::string_view text);

// An IOTA reference being typed: the first 1 to 5 characters of NNDDD, or
// the whole of NN-DDD.
bool IsIotaPrefix(std::string_view text);

// A six-character text loses its third character (EU-005 becomes EU005);
// any other text is returned unchanged.
std::string CompactIota(std::string_view text);

// True when the word begins like a signal report: its first character is one
// of 12345 and its second one of 123456789. A one-character word is tested
// in both places; the empty word is no report.
bool IsReportStart(std::string_view word);

// The report a word begins with: its first three characters, fewer if it is
// shorter.
std::string_view ReportOf(std::string_view word);

// True when the word holds a QSO digit and does not begin like a report.
bool IsCallSign(std::string_view word);
