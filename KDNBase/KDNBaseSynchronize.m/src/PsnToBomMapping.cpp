// Mapping the CATIA children of a record's product onto the BOM of its part:
// the BOM children fetched from PDM for one record, the filing of one child
// instance and the dropping of children that are gone.

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "CATBaseUnknown.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNContextProcess.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToBomBomChildren.h"
#include "PsnToBom.h"
#include "PsnToBomChild.h"

// Files the CATIA child instances of one record against the lines of its part's BOM, as mapped,
// automatic or unmapped entries. Filing starts in SetChildMapping or SetChildMappingByPart, which
// load the BOM nodes from PDM as long as m_bBomPartExpanded is unset. A known part without a BOM
// child becomes an automatic entry for a line to create; one with a line goes to MapOntoBomChild,
// which weighs the instances filed so far against the line's quantity. Each call files one
// instance, so an entry may change lists from call to call. ValidateExistingBomChildren deletes
// entries whose product is no longer a direct child.
HRESULT PsnToBom::FetchBomChildrenFromPdm()
{
  KDN_DEBUG_SCOPE("PsnToBom::FetchBomChildrenFromPdm");
  if (m_usPartPdmKey.GetLengthInChar() == 0 || m_bBomPartExpanded || !m_bUsePart) KDN_RETURN_OK;

  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  KDNIPdmNode_var spIPdmNodeOnPart;
  CATBoolean bFound = FALSE;
  KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(m_usPartPdmKey, &spIPdmNodeOnPart, &bFound),
               "spIPdmNodeCont->GetPdmNodeByKey");
  if (!spIPdmNodeOnPart) KDN_RETURN_FAIL;

  CATListValCATUnicodeString PartClassesWithSubParts;
  KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNames(nullptr, &PartClassesWithSubParts, nullptr),
               "KDNSchemaUtil::GetPartClassNames");
  CATUnicodeString usPdmClass;
  KDN_CHECK_HR(spIPdmNodeOnPart->GetPdmClass(&usPdmClass), "spIPdmNodeOnPart->GetPdmClass");
  // Locate counts from 1 and gives 0 for a class that is not in the list. A part of such a class
  // has no BOM to expand, which is a success, but the expanded flag stays unset and the next child
  // comes through here again.
  if (PartClassesWithSubParts.Locate(usPdmClass) <= 0) KDN_RETURN_OK;

  KDNIPdmObjNode_var spIPdmObjNodeOnPart(spIPdmNodeOnPart);
  KDN_CHECK_VAR(spIPdmObjNodeOnPart);
  KDNExpDlgRelExpandInfo ExpandInfo;
  KDN_CHECK_HR(KDNSyncToBomBomChildren::GetBomExpandInfo(&ExpandInfo), "KDNSyncToBomBomChildren::GetBomExpandInfo");

  // The old nodes go only after the look-ups above have succeeded. If the expansion below fails,
  // the record is left without BOM nodes and with the flag unset, so the next filing expands
  // again.
  RemoveAllPartBomChildNodes();
  CATListValCATBaseUnknown_var Relations, Parts;
  KDN_CHECK_HR(KDNExpandUtil::ExpandRelationOnNode(spIPdmObjNodeOnPart, ExpandInfo, &Relations, &Parts, 0),
               "KDNExpandUtil::ExpandRelationOnNode");
  // The expansion gives one far-end object per relation, in relation order.
  for (int i = 1; i <= Relations.Size() || i <= Parts.Size(); i++) {
    // The loop runs to the end of the longer list and the shorter one is filled up with null
    // handles: with 3 relations and 2 parts, the third pass hands over the relation with a null
    // part.
    const KDNIPdmRelNode_var spRelation(i <= Relations.Size() ? Relations[i] : CATBaseUnknown_var());
    const KDNIPdmObjNode_var spPart(i <= Parts.Size() ? Parts[i] : CATBaseUnknown_var());
    AddPartBomChildNode(spPart, spRelation);
  }
  // Set only once every node is added, because the filing methods skip the fetch as soon as they
  // see it.
  m_bBomPartExpanded = 1;
  KDN_RETURN_OK;
}

// Text after the number is ignored: "2.0" gives 2 and whole, "2.5" gives 2.5 and not whole, "4
// pcs" gives 4. Text without a number gives 0, which counts as whole, so the caller does not treat
// it as a fractional quantity.
void PsnToBom::ParseBomQuantity(const CATUnicodeString& usValue, double* pdQuantity, unsigned char* pbIntegral)
{
  // A decimal number at the start of the text (blanks before it skipped);
  // no number reads as 0. The server writes a decimal point whatever the
  // user's language: the number is read in the C locale, never the process's.
  static const locale_t CLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  const std::string Text = usValue.ConvertToStdString();
  const char* pStart = Text.c_str();
  char* pEnd = nullptr;
  double dValue = CLocale ? ::strtod_l(pStart, &pEnd, CLocale) : std::strtod(pStart, &pEnd);
  // An unmoved end pointer means that no number was read. The finite test catches "inf", "nan" and
  // overflow such as "1e999"; infinity equals its own floor and would otherwise pass as a whole
  // number.
  if (pEnd == pStart || !std::isfinite(dValue)) dValue = 0.0;
  *pdQuantity = dValue;
  *pbIntegral = std::floor(dValue) == dValue ? 1 : 0;
}

HRESULT PsnToBom::GetLineQuantityText(const KDNIPdmRelNode_var& spRelation, CATUnicodeString* pusQuantity)
{
  KDN_DEBUG_SCOPE("PsnToBom::GetLineQuantityText");
  KDN_CHECK_ASSERT(pusQuantity != NULL);
  KDNINodeAttributes_var spINodeAttributes(spRelation);
  KDN_CHECK_VAR(spINodeAttributes);
  // A site that names no quantity attribute is told which setting it lacks,
  // not that an attribute without name is undefined.
  CATUnicodeString usQuantityAttr;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetRequiredBomQuantityAttr(&usQuantityAttr),
               "KDNPdmSessionUtil::GetRequiredBomQuantityAttr");
  *pusQuantity = "1";
  KDN_CHECK_HR(spINodeAttributes->GetStringAttributeValue(usQuantityAttr, pusQuantity, TRUE, TRUE),
               "spINodeAttributes->GetStringAttributeValue");
  KDN_RETURN_OK;
}

// Expects that the part already has a BOM child, otherwise the relation check ends the call. With
// a line quantity of 3, the first instance makes an automatic entry, the second raises its count
// to 2 and leaves it automatic, and the third reaches 3 and moves it to the mapped list. A fourth
// makes it automatic again, with the quantity to be updated.
HRESULT PsnToBom::MapOntoBomChild(const CATIProduct_var& spProductOnChild, const CATUnicodeString& usEntryKey,
                                  const CATUnicodeString& usCadFileName, const CATUnicodeString& usInstanceName,
                                  const CATUnicodeString& usPartPdmKey, const unsigned char& bConsultCreatePartCad)
{
  KDN_DEBUG_SCOPE("PsnToBom::MapOntoBomChild");
  KDNIPdmRelNode_var spRelation;
  const CATUnicodeString usRelationPdmKey = GetRelKeyForRightNode(usPartPdmKey, &spRelation);
  KDN_CHECK_VAR(spRelation);
  CATUnicodeString usQuantity;
  KDN_CHECK_HR(GetLineQuantityText(spRelation, &usQuantity), "PsnToBom::GetLineQuantityText");
  double dQuantity = 0.0;
  unsigned char bIntegral = 1;
  ParseBomQuantity(usQuantity, &dQuantity, &bIntegral);

  if (!bIntegral) {
    // A quantity that is no whole number cannot match a count of instances,
    // and no automatic update may round it: the user decides.
    KDN_TRACE("BOM quantity ", usQuantity, " of ", usRelationPdmKey, " is not a whole number");
    // The warning is given only while no unmapped entry has this key, so further instances of the
    // same file do not repeat it.
    if (!m_UnMappedChildren.First(usEntryKey)) {
      const CATUnicodeString Parameters[2] = {usQuantity, usCadFileName};
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddWarningToInfoListDialog(CATMsgCatalog::BuildMessage(
                             "KDNUserMessages", "PsnToBom.BomQuantityNotWhole", Parameters, 2)),
                         "KDNGlobVarsUtil::AddWarningToInfoListDialog");
    }
    // Although unmapped, the entry keeps its part and relation keys, unlike a child for which no
    // BOM line was found at all.
    return AddUnMappedChild(usCadFileName, usInstanceName, spProductOnChild, usPartPdmKey, usRelationPdmKey);
  }
  const int iQuantity = static_cast<int>(dQuantity);

  // An earlier instance may have left the entry in either list, so both are tried. Not finding it
  // is the normal case for a first instance and no error.
  PsnToBomChild* pFound = nullptr;
  if (FAILED(GetBomChildFromList(usEntryKey, m_MappedChildren.m_List, &pFound, 1)) &&
      FAILED(GetBomChildFromList(usEntryKey, m_AutomaticMappedChildren.m_List, &pFound, 1)))
    pFound = nullptr;

  if (!pFound) {
    // A first instance fulfils a line of quantity 1 at once. For any other quantity the line
    // exists but the count differs, hence the flags 0 and 1, the reverse of those given for a part
    // that has no line yet.
    if (iQuantity == 1) return AddMappedChild(usCadFileName, usInstanceName, spProductOnChild, usPartPdmKey,
                                              usRelationPdmKey);
    return AddAutomaticMappedChild(usCadFileName, usInstanceName, spProductOnChild, usPartPdmKey, usRelationPdmKey,
                                   0, 1);
  }
  // The instance must be added before the quantities are compared below, or the entry would always
  // be judged one instance short.
  pFound->AddInstance(usInstanceName, PsnToBomChild::ActivationFlagOf(spProductOnChild));
  // The entry now stands for this BOM line, also when an earlier pass filed
  // it before its parent's BOM was known (a line to create): the line exists.
  pFound->SetPartPdmKey(usPartPdmKey);
  pFound->SetRelationPdmKey(usRelationPdmKey);
  pFound->SetAddPartBom(0);
  // Equal numbers are not enough when the caller asks for the create-CAD flag to be consulted: an
  // entry carrying it stays among the automatic actions. SetChildMapping leaves the flag out of
  // account when the part was only picked from the possible keys.
  if (pFound->GetQuantity() == iQuantity && !(bConsultCreatePartCad && pFound->GetCreatePartCad())) {
    pFound->SetUpdateQuantity(0);
    m_MappedChildren.Append(pFound);
  } else {
    pFound->SetUpdateQuantity(1);
    m_AutomaticMappedChildren.Append(pFound);
  }
  KDN_RETURN_OK;
}

// A child record with a part key is filed by that key. Without one, its possible part keys are
// tried against the BOM, and if none has a line the child is filed as unmapped with empty keys.
HRESULT PsnToBom::SetChildMapping(const CATIProduct_var& spProductOnChild, const CATUnicodeString& usCadPdmKey,
                                  PsnToBom* pPsnToBomOnChild)
{
  KDN_DEBUG_SCOPE("PsnToBom::SetChildMapping");
  KDN_CHECK_VAR(spProductOnChild);
  KDN_CHECK_ASSERT(pPsnToBomOnChild != NULL);
  // When either record works without a part there is nothing to map, and the call succeeds without
  // filing anything.
  if (!m_bUsePart || !pPsnToBomOnChild->GetUsePart()) KDN_RETURN_OK;
  if (!m_bBomPartExpanded) KDN_CHECK_HR(FetchBomChildrenFromPdm(), "PsnToBom::FetchBomChildrenFromPdm");

  KDNIPsnNode_var spPsnNodeOnChild(spProductOnChild);
  KDN_CHECK_VAR(spPsnNodeOnChild);
  // The product node always gives the path to the physical product too.
  CATUnicodeString usPathToPhysicalProduct, usInstanceName;
  KDN_CHECK_HR(spPsnNodeOnChild->GetInstanceName(&usPathToPhysicalProduct, &usInstanceName, nullptr, nullptr),
               "spPsnNodeOnChild->GetInstanceName");
  KDNIPdmNode_var spIPdmNodeOnProduct;
  KDN_CHECK_HR(PsnToBomChild::GetCatiaFileNode(spProductOnChild, &spIPdmNodeOnProduct), "PsnToBomChild::GetCatiaFileNode");
  KDNINodeAttributes_var spINodeAttributesOnFile(spIPdmNodeOnProduct);
  CATUnicodeString usCadFileName;
  KDN_CHECK_HR(KDNFileUtil::GetFileName(spINodeAttributesOnFile, &usCadFileName), "KDNFileUtil::GetFileName");

  const CATUnicodeString usPartPdmKey = pPsnToBomOnChild->GetPartPdmKey();
  if (usPartPdmKey.GetLengthInChar() > 0) {
    if (!FindBomChildPart(usPartPdmKey))
      return AddAutomaticMappedChild(usCadFileName, usInstanceName, spProductOnChild, usPartPdmKey, "", 1, 0);
    return MapOntoBomChild(spProductOnChild, usCadPdmKey, usCadFileName, usInstanceName, usPartPdmKey, 1);
  }

  // The search stops at the first key with a BOM child, so the order of the keys decides: with A,
  // B and C possible and lines for B and C, B is taken.
  const CATListValCATUnicodeString PossiblePartKeys = pPsnToBomOnChild->GetPossiblePartKeys();
  CATUnicodeString usMatchingKey;
  for (int i = 1; i <= PossiblePartKeys.Size() && usMatchingKey.GetLengthInChar() == 0; i++)
    if (!!FindBomChildPart(PossiblePartKeys[i])) usMatchingKey = PossiblePartKeys[i];
  if (usMatchingKey.GetLengthInChar() == 0)
    return AddUnMappedChild(usCadFileName, usInstanceName, spProductOnChild, "", "");
  KDN_CHECK_HR(MapOntoBomChild(spProductOnChild, usCadPdmKey, usCadFileName, usInstanceName, usMatchingKey, 0),
               "PsnToBom::MapOntoBomChild");
  // The child's record takes over the key only after the mapping succeeded. From then on its
  // further instances go through the branch for a known part above.
  pPsnToBomOnChild->SetPartPdmKey(usMatchingKey);
  KDN_RETURN_OK;
}

// Serves callers that know the part key but have no record for the child. The key must not be
// empty, and as there are no possible keys to try, a part without a BOM child always becomes a
// line to create.
HRESULT PsnToBom::SetChildMappingByPart(const CATIProduct_var& spProductOnChild, const CATUnicodeString& usCadFileName,
                                        const CATUnicodeString& usPartPdmKey)
{
  KDN_DEBUG_SCOPE("PsnToBom::SetChildMappingByPart");
  KDN_CHECK_VAR(spProductOnChild);
  KDN_CHECK_ASSERT(usPartPdmKey.GetLengthInChar() > 0);
  if (!m_bUsePart) KDN_RETURN_OK;
  if (!m_bBomPartExpanded) KDN_CHECK_HR(FetchBomChildrenFromPdm(), "PsnToBom::FetchBomChildrenFromPdm");

  KDNIPsnNode_var spPsnNodeOnChild(spProductOnChild);
  KDN_CHECK_VAR(spPsnNodeOnChild);
  CATUnicodeString usPathToPhysicalProduct, usInstanceName;
  KDN_CHECK_HR(spPsnNodeOnChild->GetInstanceName(&usPathToPhysicalProduct, &usInstanceName, nullptr, nullptr),
               "spPsnNodeOnChild->GetInstanceName");
  // The file has no CAD key until PDM holds it: its entry goes by its name.
  const CATUnicodeString usEntryKey =
      PsnToBomChild::EntryKeyOf(PsnToBomChild::ComputeCadPdmKey(spProductOnChild), usCadFileName);
  if (!FindBomChildPart(usPartPdmKey))
    return AddAutomaticMappedChild(usCadFileName, usInstanceName, spProductOnChild, usPartPdmKey, "", 1, 0);
  return MapOntoBomChild(spProductOnChild, usEntryKey, usCadFileName, usInstanceName, usPartPdmKey, 1);
}

// The children are read before any entry is touched, so a failed read leaves all three lists as
// they were. The BOM nodes are not changed here.
HRESULT PsnToBom::ValidateExistingBomChildren()
{
  KDN_DEBUG_SCOPE("PsnToBom::ValidateExistingBomChildren");
  KDN_CHECK_VAR(m_spPsnNode);
  KDNIPsnNode_var spPsnNode(m_spPsnNode);
  KDN_CHECK_VAR(spPsnNode);
  CATListValCATBaseUnknown_var DirectChildren;
  KDN_CHECK_HR(spPsnNode->GetDirectChildren(&DirectChildren, 1, 1, KDN_BOM_TYPE_ALL, 0, 0, 1, KDN_CONTEXT_PROCESS_DEFAULT),
               "spPsnNode->GetDirectChildren");
  std::unordered_set<const void*> Children;
  for (int i = 1; i <= DirectChildren.Size(); i++) {
    CATIProduct_var spChild(DirectChildren[i]);
    if (!!spChild) Children.insert(static_cast<const void*>(spChild.operator->()));
  }
  // The pointer set is a quick first test. A miss there does not settle the matter, as one object
  // can be reached through different interface pointers, so the handles are then compared one by
  // one.
  auto IsDirectChild = [&](const CATIProduct_var& spProduct) {
    if (!spProduct) return false;
    if (Children.count(static_cast<const void*>(spProduct.operator->()))) return true;
    for (int i = 1; i <= DirectChildren.Size(); i++)
      if (DirectChildren[i] == spProduct) return true;
    return false;
  };
  ChildList* Lists[] = {&m_MappedChildren, &m_AutomaticMappedChildren, &m_UnMappedChildren};
  for (ChildList* pList : Lists) {
    bool bRemoved = false;
    // Runs backwards because a removal moves the later entries down: taking out position 2 of 4
    // shifts only entries that were already checked.
    for (int i = pList->m_List.Size(); i >= 1; i--) {
      PsnToBomChild* pChild = pList->m_List[i];
      if (pChild && IsDirectChild(pChild->GetProduct())) continue;
      // Null entries are dropped too. The lists own their entries through bare pointers, so each
      // one is taken out before it is deleted and no list keeps a dangling pointer.
      pList->m_List.RemovePosition(i);
      delete pChild;
      bRemoved = true;
    }
    // The removals above bypass the ChildList, so its look-up by key must be rebuilt before First
    // is used again. Once per list is enough.
    if (bRemoved) pList->Reindex();
  }
  KDN_RETURN_OK;
}
