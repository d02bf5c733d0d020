// The translation unit that carries the Win32 tests' precompiled header.
#include "win32_test_pch.h"
