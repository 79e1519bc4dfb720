// The record of one auxiliary product node and its BOM parents.

#include "KDNAuxPsnNodeInfo.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNILinkToKdn.h"

// Ties an auxiliary product node to its part number and to the part numbers of its BOM parents,
// which are appended later. The constructor reads the number through the node's link interface and
// throws if a step fails, so a finished record has a usable node. GetInfo hands out the stored
// values but looks up the file name on each call.
KDNAuxPsnNodeInfo::KDNAuxPsnNodeInfo(const CATIProduct_var& spIProductOnAuxPsnNode)
    : m_spIProductOnAuxPsnNode(spIProductOnAuxPsnNode) {
  KDN_DEBUG_SCOPE("KDNAuxPsnNodeInfo::KDNAuxPsnNodeInfo");
  KDN_CHECK_VAR_THROW(m_spIProductOnAuxPsnNode);
  KDNILinkToKdn_var spILinkToKdnOnAuxPsnNode(m_spIProductOnAuxPsnNode);
  KDN_CHECK_VAR_THROW(spILinkToKdnOnAuxPsnNode);
  KDN_CHECK_HR_THROW(spILinkToKdnOnAuxPsnNode->GetCatiaPartNumberForLink(&m_usAuxPsnNodePartNumber, FALSE, NULL),
                     "spILinkToKdnOnAuxPsnNode->GetCatiaPartNumberForLink");
}

KDNAuxPsnNodeInfo::KDNAuxPsnNodeInfo(const KDNAuxPsnNodeInfo& Other) = default;

KDNAuxPsnNodeInfo& KDNAuxPsnNodeInfo::operator=(const KDNAuxPsnNodeInfo& Other) = default;

KDNAuxPsnNodeInfo::~KDNAuxPsnNodeInfo() = default;

// Compares part numbers alone: two records for "A1" are equal even if their nodes or parent lists
// differ. An empty number on the left-hand side throws, and operator!= passes through here too.
int KDNAuxPsnNodeInfo::operator==(const KDNAuxPsnNodeInfo& Other) const {
  KDN_DEBUG_SCOPE("KDNAuxPsnNodeInfo::operator==");
  KDN_CHECK_ASSERT_THROW(m_usAuxPsnNodePartNumber != "");
  return m_usAuxPsnNodePartNumber == Other.m_usAuxPsnNodePartNumber ? 1 : 0;
}

int KDNAuxPsnNodeInfo::operator!=(const KDNAuxPsnNodeInfo& Other) const { return *this == Other ? 0 : 1; }

// Duplicates are not filtered, so appending "P1" twice gives a list size of 2.
void KDNAuxPsnNodeInfo::AppendBomParentPartNumber(const CATUnicodeString& usBomParentPartNumber) {
  m_BomParentPartNumbers.Append(usBomParentPartNumber);
}

int KDNAuxPsnNodeInfo::GetBomParentPartNumberListSize() const { return m_BomParentPartNumbers.Size(); }

HRESULT KDNAuxPsnNodeInfo::GetInfo(CATUnicodeString* pusAuxPartNumber, CATUnicodeString* pusAuxFileName,
                                   CATListValCATUnicodeString* pBomParentPartNumbers) const {
  KDN_DEBUG_SCOPE("KDNAuxPsnNodeInfo::GetInfo");
  KDN_CHECK_ASSERT(pusAuxPartNumber != NULL);
  KDN_CHECK_ASSERT(pusAuxFileName != NULL);
  KDN_CHECK_ASSERT(pBomParentPartNumbers != NULL);
  *pusAuxPartNumber = m_usAuxPsnNodePartNumber;
  // If this lookup fails, the part number has already been written while the parent list is still
  // untouched.
  KDN_CHECK_HR(KDNFileUtil::GetReferenceFileName(m_spIProductOnAuxPsnNode, pusAuxFileName),
               "KDNFileUtil::GetReferenceFileName");
  *pBomParentPartNumbers = m_BomParentPartNumbers;
  KDN_RETURN_OK;
}
