// The sync-to-BOM request: the "syncToBomList" element of a tree and the
// "psnToBom" element of one record.

#include <unordered_set>

#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNSyncToBom.h"
#include "KDNSyncToBomXml.h"
#include "PsnToBom.h"
#include "PsnToBomChild.h"

namespace {

HRESULT SyncBomAppendRelations(const CATListValCATBaseUnknown_var& Relations, CATUnicodeString& ioXml)
{
  KDN_DEBUG_SCOPE("PsnToBom::ToXml");
  for (int i = 1; i <= Relations.Size(); i++) {
    KDNIPdmRelNode_var spRelNode(Relations[i]);
    KDN_CHECK_VAR(spRelNode);
    KDN_CHECK_HR(spRelNode->ToXml(&ioXml, "", "", TRUE, TRUE, TRUE), "spRelNode->ToXml");
  }
  KDN_RETURN_OK;
}

HRESULT SyncBomAppendChildren(const CATListPtrPsnToBomChild& Children, CATUnicodeString& ioXml)
{
  KDN_DEBUG_SCOPE("PsnToBom::ToXml");
  for (int i = 1; i <= Children.Size(); i++) {
    const PsnToBomChild* pPsnToBomChild = Children[i];
    KDN_CHECK_ASSERT(pPsnToBomChild != NULL);
    KDN_CHECK_HR(pPsnToBomChild->ToXml(&ioXml), "PsnToBomChild::ToXml");
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT PsnToBom::ToXml(CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("PsnToBom::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString& usXml = *pusXmlString;

  usXml += "<psnToBom";
  KDNSyncToBomXml::AppendAttribute(usXml, "CAD", m_usCadPdmKey);
  KDNSyncToBomXml::AppendAttribute(usXml, "Part", m_usPartPdmKey);
  // Two blanks before "handleChildMapping": the server reads the tag so.
  usXml += " ";
  KDNSyncToBomXml::AppendAttribute(usXml, "handleChildMapping", m_bReadOnlyIgnore ? "false" : "true");
  usXml += ">";

  if (!!m_spPsnNode)
    KDNSyncToBomXml::AppendElement(usXml, "PartNumber", KDNSyncToBomXml::Escape(m_spPsnNode->GetPartNumber()));

  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  KDNIPdmNode_var spIPdmNodeOnCad;
  CATBoolean bFound = FALSE;
  const HRESULT hrLookUp = spIPdmNodeCont->GetPdmNodeByKey(m_usCadPdmKey, &spIPdmNodeOnCad, &bFound);
  KDNIPdmObjNode_var spIPdmObjNodeOnCad;
  if (SUCCEEDED(hrLookUp)) spIPdmObjNodeOnCad = spIPdmNodeOnCad;
  else KDNErrorUtil::ForgetError(hrLookUp);
  if (!!spIPdmObjNodeOnCad) {
    CATUnicodeString usCadXml;
    KDN_CHECK_HR(spIPdmObjNodeOnCad->ToXml(&usCadXml, "", "", FALSE, FALSE, TRUE, nullptr, nullptr, FALSE),
                 "spIPdmObjNodeOnCad->ToXml");
    KDNSyncToBomXml::AppendElement(usXml, "CAD", usCadXml);
  }

  usXml += "<mappedBomChildren>";
  KDN_CHECK_HR(SyncBomAppendChildren(m_MappedChildren.m_List, usXml), "PsnToBomChild::ToXml");
  usXml += "</mappedBomChildren><updateMappedBomChildren>";
  KDN_CHECK_HR(SyncBomAppendChildren(m_AutomaticMappedChildren.m_List, usXml), "PsnToBomChild::ToXml");
  usXml += "</updateMappedBomChildren><unmappedBomChildren>";
  KDN_CHECK_HR(SyncBomAppendChildren(m_UnMappedChildren.m_List, usXml), "PsnToBomChild::ToXml");
  usXml += "</unmappedBomChildren><bomInstancesToRemove>";
  KDN_CHECK_HR(SyncBomAppendRelations(m_RelationsToDelete, usXml), "KDNIPdmRelNode::ToXml");
  usXml += "</bomInstancesToRemove><bomInstancesToIgnore>";
  KDN_CHECK_HR(SyncBomAppendRelations(m_RelationsToIgnore, usXml), "KDNIPdmRelNode::ToXml");
  usXml += "</bomInstancesToIgnore><updatePartAttributes>";
  KDNSyncToBomXml::AppendAttributeElements(usXml, m_PartAttrNames, m_PartAttrValues);
  usXml += "</updatePartAttributes></psnToBom>";
  KDN_RETURN_OK;
}

HRESULT KDNSyncToBom::ToXml(const CATIProduct_var& spProductOnRoot, CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("KDNSyncToBom::ToXml");
  KDN_CHECK_VAR(spProductOnRoot);
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  KDNIPsnNode_var spIPsnNodeOnRoot(spProductOnRoot);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);

  CATListPtrPsnToBom Selected;
  if (IsMappingRoot(spProductOnRoot)) {
    CATListValCATBaseUnknown_var Products;
    Products.Append(CATBaseUnknown_var(spProductOnRoot));
    CATListValCATBaseUnknown_var Children;
    KDN_CHECK_HR(spIPsnNodeOnRoot->GetAllChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE),
                 "spIPsnNodeOnRoot->GetAllChildren");
    Products.Append(Children);

    std::unordered_set<const PsnToBom*> SelectedSet;
    for (int i = 1; i <= Products.Size(); i++) {
      CATIProduct_var spProduct(Products[i]);
      if (!spProduct) continue;
      PsnToBom* pPsnToBom = nullptr;
      const HRESULT hr = GetPsnToBom(spProduct, &pPsnToBom, nullptr);
      if (FAILED(hr) || !pPsnToBom) {
        KDNErrorUtil::ForgetError(hr);
        continue;
      }
      if (!pPsnToBom->GetUsePart() || !pPsnToBom->IsMapped()) continue;
      if (!SelectedSet.insert(pPsnToBom).second) continue;
      Selected.Append(pPsnToBom);
    }
  } else {
    // The mapping was made for another window's tree: nothing of it is sent
    // with this one.
    KDN_TRACE("the mapping belongs to another root product; its records are not written");
  }

  *pusXmlString += "<syncToBomList>";
  for (int i = 1; i <= Selected.Size(); i++) KDN_CHECK_HR(Selected[i]->ToXml(pusXmlString), "PsnToBom::ToXml");
  *pusXmlString += "</syncToBomList>";
  KDN_RETURN_OK;
}
