// The translation unit that carries the portable tests' precompiled header.
#include "core_test_pch.h"
