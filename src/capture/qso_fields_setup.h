#pragma once

#include <windows.h>

class CTesselDoc;

// Creates each QSO field the document does not hold yet over its placeholder
// frame on the console form `form`, and stores it in the document. True when
// the document then holds all ten. The document deletes them when it goes.
bool CreateQsoFields(CTesselDoc& document, HWND form);

// Deletes the field objects the document still holds and clears its pointers.
void DeleteQsoFields(CTesselDoc& document);
