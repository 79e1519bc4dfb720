#ifndef CATListValKDNDynIconNameSubstring_h
#define CATListValKDNDynIconNameSubstring_h
// Value list of icon-template tokens: each element is a copy of its own,
// deleted when removed or with the list. The record has no equality, so
// Locate, RemoveValue and RemoveDuplicates are not for this list.

#include "CATListVal.h"
#include "KDNDynIconNameSubstring.h"

CATLISTV_DECLARE(KDNDynIconNameSubstring)

#endif
