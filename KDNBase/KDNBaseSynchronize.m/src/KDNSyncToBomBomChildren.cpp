// The BOM children of the parts of several mapping records, fetched with one
// request.

#include "KDNSyncToBomBomChildren.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHashtableSize.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToBom.h"
#include "PsnToBom.h"

HRESULT KDNSyncToBomBomChildren::SortOntoRecords(const std::vector<PsnToBom*>& ConsideredRecords,
                                                 const RecordsByPartKey& ByPartKey,
                                                 const CATListValCATBaseUnknown_var& Relations,
                                                 const CATListValCATBaseUnknown_var& Objects)
{
  KDN_DEBUG_SCOPE("KDNSyncToBomBomChildren::SortOntoRecords");
  for (PsnToBom* pRecord : ConsideredRecords) {
    if (pRecord->GetPartPdmKey().GetLengthInChar() == 0 || !pRecord->GetUsePart()) continue;
    pRecord->RemoveAllPartBomChildNodes();
    pRecord->SetBomPartExpanded(1);
  }
  CATHashTabKDNHashTableCatBaseUnknownValue ObjectsByKey(
      KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
      KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  // The table's values are released on every way out; the nodes stay.
  struct ReleaseValues {
    CATHashTabKDNHashTableValue* m_pHt;
    ~ReleaseValues() { (void)KDNHashTableUtil::RemoveAll(m_pHt, TRUE); }
  } ObjectsByKeyRelease{&ObjectsByKey};
  for (int i = 1; i <= Objects.Size(); i++) {
    KDNIPdmObjNode_var spPdmObjNode(Objects[i]);
    KDN_CHECK_VAR(spPdmObjNode);
    KDN_CHECK_HR(KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownValue(spPdmObjNode->GetPdmKey(), Objects[i]),
                                          &ObjectsByKey, TRUE, FALSE),
                 "KDNHashTableUtil::Insert");
  }
  for (int i = 1; i <= Relations.Size(); i++) {
    KDNIPdmRelNode_var spRelation(Relations[i]);
    KDN_CHECK_VAR(spRelation);
    CATUnicodeString usLeftKey, usRightKey;
    KDN_CHECK_HR(spRelation->GetObjectKeys(&usLeftKey, &usRightKey, TRUE), "spRelation->GetObjectKeys");
    const auto itRecords = ByPartKey.find(usLeftKey);
    if (itRecords == ByPartKey.end()) continue;
    KDNHashTableValue* pFound = NULL;
    if (FAILED(KDNHashTableUtil::Find(usRightKey, &ObjectsByKey, &pFound, FALSE)) || pFound == NULL) continue;
    const KDNHashTableCatBaseUnknownValue* pRight = dynamic_cast<KDNHashTableCatBaseUnknownValue*>(pFound);
    KDN_CHECK_ASSERT(pRight != NULL);
    KDNIPdmObjNode_var spPdmObjNodeOnRight(pRight->GetValue());
    KDN_CHECK_VAR(spPdmObjNodeOnRight);
    for (PsnToBom* pPsnToBomOnLeft : itRecords->second) {
      KDN_CHECK_ASSERT(pPsnToBomOnLeft != NULL);
      pPsnToBomOnLeft->AddPartBomChildNode(spPdmObjNodeOnRight, spRelation);
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNSyncToBomBomChildren::GetBomExpandInfo(KDNExpDlgRelExpandInfo* pExpandInfo)
{
  KDN_DEBUG_SCOPE("KDNSyncToBomBomChildren::GetBomExpandInfo");
  CATUnicodeString usBomPartStructure;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_BOM_PART_STRUCT, &usBomPartStructure),
               "KDNPdmSessionUtil::GetPdmRelationType");
  KDNSchemaRelation* pBomPartStructureRelation = nullptr;
  KDN_CHECK_HR(KDNSchemaUtil::GetSchemaRelationPtr(usBomPartStructure, &pBomPartStructureRelation, CATUnicodeString()),
               "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pBomPartStructureRelation != NULL);
  *pExpandInfo = KDNExpDlgRelExpandInfo(pBomPartStructureRelation, 1, 0, 0, 0, 0, 0, 0);
  KDN_RETURN_OK;
}

HRESULT KDNSyncToBom::FetchBomChildrenFromPdmSet(const CATListPtrPsnToBom& Records,
                                                 const unsigned char& bOnlyNotExpanded, unsigned char* pbRequestSent)
{
  KDN_DEBUG_SCOPE("KDNSyncToBom::FetchBomChildrenFromPdmSet");
  if (pbRequestSent) *pbRequestSent = 0;
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATListValCATUnicodeString PartClassesWithSubParts;
  KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNames(nullptr, &PartClassesWithSubParts, nullptr),
               "KDNSchemaUtil::GetPartClassNames");

  std::vector<PsnToBom*> Considered;
  KDNSyncToBomBomChildren::RecordsByPartKey ByPartKey;
  CATListValCATBaseUnknown_var NodesToExpand;
  for (int i = 1; i <= Records.Size(); i++) {
    PsnToBom* pRecord = Records[i];
    if (!pRecord) continue;
    if (bOnlyNotExpanded && pRecord->GetParBomExpanded()) continue;
    const CATUnicodeString usPartPdmKey = pRecord->GetPartPdmKey();
    if (usPartPdmKey.GetLengthInChar() == 0 || !pRecord->GetUsePart()) continue;
    Considered.push_back(pRecord);
    KDNIPdmNode_var spIPdmNodeOnPart;
    CATBoolean bFound = FALSE;
    KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usPartPdmKey, &spIPdmNodeOnPart, &bFound),
                 "spIPdmNodeCont->GetPdmNodeByKey");
    KDN_CHECK_VAR(spIPdmNodeOnPart);
    CATUnicodeString usPdmClass;
    KDN_CHECK_HR(spIPdmNodeOnPart->GetPdmClass(&usPdmClass), "spIPdmNodeOnPart->GetPdmClass");
    if (PartClassesWithSubParts.Locate(usPdmClass) <= 0) continue;
    // Records of one part share its BOM children; the part is asked for once.
    std::vector<PsnToBom*>& SamePart = ByPartKey[usPartPdmKey];
    if (SamePart.empty()) NodesToExpand.Append(CATBaseUnknown_var(spIPdmNodeOnPart));
    SamePart.push_back(pRecord);
  }
  if (NodesToExpand.Size() == 0) KDN_RETURN_OK;
  if (pbRequestSent) *pbRequestSent = 1;

  CATListValCATBaseUnknown_var Relations, Objects;
  const CATUnicodeString usMethod = KDNPdmSessionUtil::SyncToBomExpandPartBomMethod();
  if (usMethod.GetLengthInChar() > 0) {
    KDN_CHECK_HR(KDNExpandUtil::ExpandWithCustomExpandByCusMethod(NodesToExpand, usMethod, &Relations, &Objects),
                 "KDNExpandUtil::ExpandWithCustomExpandByCusMethod");
  } else {
    KDNExpDlgRelExpandInfo ExpandInfo;
    KDN_CHECK_HR(KDNSyncToBomBomChildren::GetBomExpandInfo(&ExpandInfo),
                 "KDNSyncToBomBomChildren::GetBomExpandInfo");
    KDN_CHECK_HR(KDNExpandUtil::ExpandRelationOnMultipleNodes(NodesToExpand, ExpandInfo, &Relations, &Objects, nullptr,
                                                              0, "", 0),
                 "KDNExpandUtil::ExpandRelationOnMultipleNodes");
  }
  KDN_CHECK_HR(KDNSyncToBomBomChildren::SortOntoRecords(Considered, ByPartKey, Relations, Objects),
               "KDNSyncToBomBomChildren::SortOntoRecords");
  KDN_RETURN_OK;
}
