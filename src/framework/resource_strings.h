#pragma once

#include <windows.h>

#include <string>

// A string-table entry of the executable; empty when there is none.
std::string LoadResString(UINT id);
// The application title, string 57344.
std::string AppTitle();
// Substring `index` of a newline-separated resource string (the document string's parts).
std::string ResStringPart(UINT id, int index);
