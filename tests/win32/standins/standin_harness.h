#pragma once
// What the stand-in tests share: finding a stand-in's window among all the
// top-level windows (other tests may run stand-ins at the same time) and
// reading the files the stand-ins write.

#include <windows.h>

#include <string>
#include <vector>

namespace standintest {

// How long a freshly started program under Wine may take to show its window.
inline constexpr DWORD kStartTimeoutMs = 30000;
inline constexpr DWORD kExitTimeoutMs = 10000;

// The full path of the program that owns `window`, or "" if it cannot be read.
std::string ProgramOf(HWND window);

// The top-level window of class `className` belonging to the program at `programPath`.
HWND FindWindowOf(const std::string& className, const std::string& programPath);

std::string ClassNameOf(HWND window);
std::string CaptionOf(HWND window);

// The file's lines, without their "\n".
std::vector<std::string> ReadLines(const std::string& path);

// Whether `expected` occur in `lines` in this order (other lines may come between).
bool ContainsInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected);

}  // namespace standintest
