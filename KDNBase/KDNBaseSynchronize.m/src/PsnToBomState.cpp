// The state of a mapping record for the align-CAD-and-BOM dialog, the sort by
// state, and whether the children of a record's part may be synchronised.

#include <unordered_set>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNSchemaUtil.h"
#include "PsnToBom.h"
#include "PsnToBomChild.h"

// Condenses the lists of a record into one state for display and sorting, and decides separately
// whether its children may be synchronised. GetMappingState goes through the checks in rising
// priority, each overwriting the state before it, so their order is part of the result. It ends by
// comparing the number of BOM nodes with the entries and decisions that account for them.
// CompareByStateR sorts by that state, while AllowSyncChildren uses only the schema settings and
// an attribute of the PDM node.
PsnToBom::MappingState PsnToBom::GetMappingState() const
{
  int iState = m_MappedChildren.m_List.Size() > 0 ? AllChildrenMapped : NoChild;
  if (m_AutomaticMappedChildren.m_List.Size() > 0) iState = AutomaticAction;
  if (m_RelationsToDelete.Size() > 0) iState = AutomaticAction;

  // Several files can belong to one part, but the part has one BOM node here, so each part key is
  // counted once. The set is shared with the loop over the mapped children below.
  std::unordered_set<CATUnicodeString> CountedPartKeys;
  int iCountedEntries = 0;
  bool bIgnoredSeen = false;
  for (int i = 1; i <= m_AutomaticMappedChildren.m_List.Size(); i++) {
    const PsnToBomChild* pChild = m_AutomaticMappedChildren.m_List[i];
    if (!pChild) continue;
    // An entry without a relation is a line still to be created. It has no BOM node and must stay
    // out of the count, but its ignore flag matters all the same.
    if (pChild->HasRelation()) {
      CATUnicodeString usPartPdmKey;
      pChild->GetPsnToBomChild(nullptr, nullptr, &usPartPdmKey, nullptr);
      if (!CountedPartKeys.insert(usPartPdmKey).second) continue;
      iCountedEntries++;
    }
    if (pChild->GetIgnore()) bIgnoredSeen = true;
  }
  if (bIgnoredSeen) iState = IgnoredByUser;

  bool bCheckDecisions = true;
  if (m_UnMappedChildren.m_List.Size() > 0) {
    // Here every unmapped child must be ignored, whereas one ignored automatic entry was enough
    // above. A single open child asks for the user and also keeps the decisions below from hiding
    // that.
    bool bAllIgnored = true;
    for (int i = 1; i <= m_UnMappedChildren.m_List.Size(); i++) {
      const PsnToBomChild* pChild = m_UnMappedChildren.m_List[i];
      if (pChild && !pChild->GetIgnore()) bAllIgnored = false;
    }
    if (bAllIgnored) {
      iState = IgnoredByUser;
    } else {
      iState = UserActionRequired;
      bCheckDecisions = false;
    }
  }
  if (bCheckDecisions) {
    if (m_RelationsToIgnore.Size() > 0) iState = IgnoredByUser;
    if (m_PartsWithInsertedCad.Size() > 0) iState = CadInserted;
  }

  for (int i = 1; i <= m_MappedChildren.m_List.Size(); i++) {
    const PsnToBomChild* pChild = m_MappedChildren.m_List[i];
    if (!pChild) continue;
    CATUnicodeString usPartPdmKey;
    pChild->GetPsnToBomChild(nullptr, nullptr, &usPartPdmKey, nullptr);
    if (CountedPartKeys.insert(usPartPdmKey).second) iCountedEntries++;
  }
  // With 5 BOM nodes, 2 mapped parts, 1 automatic line, 1 relation to ignore and 1 to delete make
  // 5 and the state stands. A sixth node would be unaccounted for, which overrides even
  // CadInserted.
  const int iAccountedFor =
      iCountedEntries + m_RelationsToIgnore.Size() + m_PartsWithInsertedCad.Size() + m_RelationsToDelete.Size();
  if (m_BomChildPartNodes.Size() != iAccountedFor) iState = UserActionRequired;

  // Rights matter only where something is still to be done. The record is skipped when the part
  // can be neither edited nor checked out; both flags start at 1, so a failed query never leads to
  // Skipped.
  if (m_usPartPdmKey.GetLengthInChar() > 0 && (iState == UserActionRequired || iState == AutomaticAction) &&
      m_PartsWithInsertedCad.Size() == 0) {
    KDNIPdmNodeCont_var spIPdmNodeCont;
    HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
    KDNIPdmNode_var spIPdmNodeOnPart;
    CATBoolean bFound = FALSE;
    if (SUCCEEDED(hr) && !!spIPdmNodeCont) hr = spIPdmNodeCont->GetPdmNodeByKey(m_usPartPdmKey, &spIPdmNodeOnPart, &bFound);
    if (SUCCEEDED(hr) && !!spIPdmNodeOnPart) {
      unsigned char bEditAllowed = 1;
      hr = KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNodeOnPart, &bEditAllowed, 1);
      if (SUCCEEDED(hr) && !bEditAllowed) {
        unsigned char bCheckOutAllowed = 1;
        hr = KDNInfoUtil::PdmObjectIsCheckOutAllowed(spIPdmNodeOnPart, &bCheckOutAllowed, nullptr);
        if (SUCCEEDED(hr) && !bCheckOutAllowed) iState = Skipped;
      }
    }
    // The caller gets a state and no HRESULT, so a failed query must not stay behind as the last
    // error.
    KDNErrorUtil::ForgetError(hr);
  }
  return static_cast<MappingState>(iState);
}

// Sorts in descending order, the highest state value first. A null record compares equal to
// everything, and both states are worked out anew at each comparison.
int PsnToBom::CompareByStateR(PsnToBom* pA, PsnToBom* pB)
{
  if (!pA || !pB) return 0;
  const MappingState eA = pA->GetMappingState();
  const MappingState eB = pB->GetMappingState();
  if (eA < eB) return 1;
  if (eA > eB) return -1;
  return 0;
}

HRESULT PsnToBom::AllowSyncChildren(unsigned char* pbAllowSyncToBomChildren) const
{
  KDN_DEBUG_SCOPE("PsnToBom::AllowSyncChildren");
  KDN_CHECK_ASSERT(pbAllowSyncToBomChildren != NULL);
  KDN_CHECK_ASSERT(m_usPartPdmKey.GetLengthInChar() > 0);
  *pbAllowSyncToBomChildren = 0;

  CATUnicodeString usTypeAttrName;
  KDN_CHECK_HR(KDNSchemaUtil::GetSyncToBomTypeAttributeName(&usTypeAttrName),
               "KDNSchemaUtil::GetSyncToBomTypeAttributeName");
  // A site that configures no type attribute sets no restriction, so synchronising is allowed
  // without looking at the node.
  if (usTypeAttrName.GetLengthInChar() == 0) {
    *pbAllowSyncToBomChildren = 1;
    KDN_RETURN_OK;
  }
  CATListValCATUnicodeString ChildrenTypes;
  KDN_CHECK_HR(KDNSchemaUtil::GetSyncToBomChildrenTypes(&ChildrenTypes), "KDNSchemaUtil::GetSyncToBomChildrenTypes");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATUnicodeString usSyncToBomType;
  KDN_CHECK_HR(KDNSchemaUtil::GetSyncToBomType(&usSyncToBomType), "KDNSchemaUtil::GetSyncToBomType");

  // Any setting other than exactly "Part", an empty one included, reads the type from the CAD
  // node. The part key is required above in both cases.
  const CATUnicodeString& usKey = usSyncToBomType == "Part" ? m_usPartPdmKey : m_usCadPdmKey;
  KDNIPdmNode_var spPdmNodeOnPartNode;
  CATBoolean bFound = FALSE;
  KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usKey, &spPdmNodeOnPartNode, &bFound),
               "spIPdmNodeCont->GetPdmNodeByKey");
  KDN_CHECK_VAR(spPdmNodeOnPartNode);
  CATUnicodeString usValue;
  const HRESULT hrValue = spPdmNodeOnPartNode->GetStringAttributeValue(usTypeAttrName, &usValue);
  if (FAILED(hrValue)) {
    // The schema names an attribute the part does not carry: a setting of
    // the site, which the user is told by its name.
    KDN_CHECK_HR_TRACE(hrValue, "spPdmNodeOnPartNode->GetStringAttributeValue");
    // The failed read is cleared first, so that the error naming the attribute is the one left for
    // the user.
    KDNErrorUtil::ForgetError(hrValue);
    KDN_RETURN_ERROR(KDNMessageUtil::XmlElementMissingError(usTypeAttrName));
  }
  // A type that is not listed is still a success with the flag at 0, so callers must look at the
  // flag and not only at the HRESULT.
  if (ChildrenTypes.Locate(usValue) > 0) *pbAllowSyncToBomChildren = 1;
  KDN_RETURN_OK;
}
