#ifndef CATListValKDNLinkDocInfo_h
#define CATListValKDNLinkDocInfo_h
// Value list of linked-document records (CATListVal.h): each element is a
// copy of its own; Locate, RemoveValue, RemoveDuplicates and list equality
// compare records with KDNLinkDocInfo::operator==. Appending a list to itself
// doubles it once.

#include "CATListVal.h"
#include "KDNLinkDocInfo.h"

CATLISTV_DECLARE(KDNLinkDocInfo)

#endif
