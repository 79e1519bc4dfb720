// The node XML of the post-processing server method of "update PDM".

#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

namespace {

// Whether the text can stand as an attribute name: a letter, "_" or ":"
// first, then letters, digits, "_", ":", "-" and "."; characters beyond
// ASCII are taken as letters.
bool PnuIsXmlName(const CATUnicodeString& usName)
{
  const int n = usName.GetLengthInChar();
  if (n == 0) return false;
  for (int i = 0; i < n; i++) {
    const char16_t c = usName[static_cast<size_t>(i)].GetUnit();
    const bool bLetter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' || c > 0x7F;
    const bool bOther = (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
    if (!bLetter && (i == 0 || !bOther)) return false;
  }
  return true;
}

}  // namespace

HRESULT KDNPsnNodeForUpdate::ToXmlForPostProcUpdate(CATUnicodeString* pusXml) const
{
  KDN_DEBUG_SCOPE("KDNPsnNodeForUpdate::ToXmlForPostProcUpdate");
  KDN_CHECK_ASSERT(pusXml != NULL);
  pusXml->Reset();

  // The synchronisation attributes of the reference, else of the first
  // instance that has any.
  CATUnicodeString usSyncInfoAttrs;
  const CATIProduct_var spIProductOnReference(m_spIProductOnReference);
  KDN_TRACE("KDNPsnNodeForUpdate::ToXmlForPostProcUpdate -> ", "spIProductOnReference:",
            KDNTraceUtil::GetNodeString(spIProductOnReference));
  if (!!spIProductOnReference) {
    const KDNIPsnNode_var spIPsnNodeOnReference(spIProductOnReference);
    KDN_CHECK_VAR(spIPsnNodeOnReference);
    CATListValCATUnicodeString AttrNames, AttrValues;
    KDN_CHECK_HR(spIPsnNodeOnReference->GetSyncInfoAttributes(&AttrNames, &AttrValues, FALSE, FALSE),
                 "spIPsnNodeOnReference->GetSyncInfoAttributes");
    for (int i = 1; AttrNames.Size() == 0 && i <= m_PsnInstanceNodes.Size(); i++) {
      const KDNIPsnNode_var spIPsnNodeOnInstance(m_PsnInstanceNodes[i]);
      KDN_CHECK_VAR(spIPsnNodeOnInstance);
      KDN_CHECK_HR(spIPsnNodeOnInstance->GetSyncInfoAttributes(&AttrNames, &AttrValues, TRUE, FALSE),
                   "spIPsnNodeOnInstance->GetSyncInfoAttributes");
    }
    if (AttrNames.Size() > 0) {
      KDN_TRACE("KDNPsnNodeForUpdate::ToXmlForPostProcUpdate -> PSN sync info AttrNames:");
      KDNTraceUtil::PrintStringList(AttrNames);
      KDN_TRACE("KDNPsnNodeForUpdate::ToXmlForPostProcUpdate -> PSN sync info AttrValues:");
      KDNTraceUtil::PrintStringList(AttrValues);
      KDN_CHECK_ASSERT(AttrNames.Size() == AttrValues.Size());
      for (int i = 1; i <= AttrNames.Size(); i++) {
        // A name that cannot stand in a start tag would change the element
        // the server reads: it is left out. Values are escaped.
        if (!PnuIsXmlName(AttrNames[i])) {
          KDN_TRACE("sync info attribute name '", AttrNames[i], "' is no XML name: left out");
          continue;
        }
        usSyncInfoAttrs.Append(" ").Append(AttrNames[i]).Append("=\"");
        usSyncInfoAttrs.Append(KDNStringUtil::ConvertDisplayStringToXmlStringByVal(AttrValues[i], FALSE, TRUE));
        usSyncInfoAttrs.Append("\" ");
      }
    }
  }

  // The PDM file object, for a drawing through the load registry.
  KDNIPdmNode_var spIPdmNodeOnCatiaFile;
  const HRESULT hrFile = GetCorrespondingCatiaFilePdmNodeFromLink(&spIPdmNodeOnCatiaFile);
  if (FAILED(hrFile) || !spIPdmNodeOnCatiaFile) {
    KDNErrorUtil::ForgetError(hrFile);
    KDN_TRACE("could not retrieve PDM node for PSN node, trying for drawing.");
    unsigned char bExist = FALSE;
    KDNIPdmObjNode_var spIPdmObjNodeOnFile;
    const HRESULT hrDrawing = PdmNodesForDrawingExist(&bExist, NULL, &spIPdmObjNodeOnFile);
    if (FAILED(hrDrawing) || !bExist || !spIPdmObjNodeOnFile) {
      KDNErrorUtil::ForgetError(hrDrawing);
      KDN_TRACE("could not retrieve PDM node!");
      KDN_RETURN_FAIL;
    }
    spIPdmNodeOnCatiaFile = spIPdmObjNodeOnFile;
    KDN_CHECK_VAR(spIPdmNodeOnCatiaFile);
  }
  KDN_TRACE("spIPdmNodeOnCatiaFileNode:'", KDNTraceUtil::GetNodeString(spIPdmNodeOnCatiaFile), "'");
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNodeOnCatiaFile);
  if (!spIPdmObjNode) {
    KDN_TRACE("spIPdmObjNode == NULL_var !");
    KDN_RETURN_FAIL;
  }

  CATUnicodeString usRelationClass;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(&usRelationClass, TRUE),
               "KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName");
  CATListValCATBaseUnknown_var RightRelations, UniqueRelations;
  KDN_CHECK_HR(spIPdmObjNode->GetRightNodes(usRelationClass, &RightRelations, NULL, MOST_RECENTLY_UPDATED_NODES, TRUE,
                                            CATListValCATUnicodeString(), FALSE),
               "spIPdmObjNode->GetRightNodes");
  KDN_CHECK_HR(KDNPdmGraphUtil::FilterForUniquePdmNodes(RightRelations, &UniqueRelations, FALSE),
               "KDNPdmGraphUtil::FilterForUniquePdmNodes");

  CATUnicodeString usRelations("<relations>");
  for (int i = 1; i <= UniqueRelations.Size(); i++) {
    const KDNIPdmRelNode_var spIPdmRelNodeOnRightNode(UniqueRelations[i]);
    KDN_CHECK_VAR(spIPdmRelNodeOnRightNode);
    CATUnicodeString usRelation;
    const HRESULT hr = spIPdmRelNodeOnRightNode->ToXml(&usRelation, CATUnicodeString(), CATUnicodeString(), FALSE,
                                                       TRUE, FALSE);
    // A relation that could not be written is left out whole: a part of
    // an element would break the structure the server reads.
    KDN_CHECK_HR_TRACE(hr, "spIPdmRelNodeOnRightNode->ToXml");
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    usRelations.Append(usRelation);
  }
  usRelations.Append("</relations>");

  CATUnicodeString usObject;
  KDN_CHECK_HR(spIPdmObjNode->ToXml(&usObject, usRelations, usSyncInfoAttrs, FALSE, TRUE, FALSE, NULL, NULL, FALSE),
               "spIPdmObjNode->ToXml");
  pusXml->Append(usObject);
  KDN_RETURN_OK;
}
