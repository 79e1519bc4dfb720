// The PDM nodes of the update tests and the elements their writers put into
// requests.

#include "KDNCommUpdateNodes.h"

#include <gtest/gtest.h>

#include "CATIDOMElement.h"
#include "CATMetaClass.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStringUtil.h"
#include "KDNTestSupport.h"

CATImplementClass(KDNCommUpdateObjNode, Implementation, KDNXmlRequestFakeObjNode, CATNull);
CATImplementClass(KDNCommUpdateRelNode, Implementation, KDNXmlRequestFakeRelNode, CATNull);

namespace {

std::string UpdateNodesFlag(bool iFlag) { return iFlag ? "1" : "0"; }

std::string UpdateNodesEscaped(const std::string& iText) {
  return KDNStringUtil::ConvertDisplayStringToXmlStringByVal(iText.c_str(), 1, 0).ConvertToStdString();
}

// The duplicate-supersede mark of the context, taken as the node model's
// writer takes it: the source part (BOM part structure) or file, whose key
// goes with the first object written; the context's duplicate information is
// cleared then. "" when there is no mark to write.
HRESULT UpdateNodesTakeSupersedeMark(KDNIPdmUpdCtx_var* pspIPdmUpdCtx, std::string* pSupersedes) {
  if (!pspIPdmUpdCtx || !*pspIPdmUpdCtx || !KDNPdmSessionUtil::EnableDuplicateSupersede()) return S_OK;
  CATBaseUnknown_var spSourcePart, spSourceFile;
  CATBoolean bSupersede = FALSE;
  HRESULT hr = (*pspIPdmUpdCtx)->GetPdmNodesForDuplicate(&spSourcePart, &spSourceFile, NULL, NULL, &bSupersede);
  if (FAILED(hr) || !bSupersede) return hr;
  const KDNIPdmNode_var spSource = KDNPdmSessionUtil::UseBomPartStructure() ? spSourcePart : spSourceFile;
  if (!spSource) return E_FAIL;
  *pSupersedes = spSource->GetPdmKey().ConvertToStdString();
  return (*pspIPdmUpdCtx)->ClearDuplicateInformation();
}

}  // namespace

namespace kdn_comm_update_nodes {

std::string Options(bool iRightRelations, bool iIdentifyingOnly, bool iNodeType, bool iExtraNames, bool iUpdCtx,
                    bool iStatus) {
  return "rightRels=" + UpdateNodesFlag(iRightRelations) + "|identifying=" + UpdateNodesFlag(iIdentifyingOnly) +
         "|nodeType=" + UpdateNodesFlag(iNodeType) + "|extraNames=" + UpdateNodesFlag(iExtraNames) +
         "|updCtx=" + UpdateNodesFlag(iUpdCtx) + "|status=" + UpdateNodesFlag(iStatus);
}

std::string ObjectXml(const std::string& iKey, const std::string& iClass, const std::string& iInner, bool iNodeType,
                      const std::string& iSupersedes) {
  std::string Xml = "<o><a name=\"id\">" + UpdateNodesEscaped(iKey) + "</a><a name=\"itemtype\">" +
                    UpdateNodesEscaped(iClass) + "</a>" + iInner;
  if (iNodeType) Xml += "<a name=\"NodeType\">OBJECT</a>";
  if (!iSupersedes.empty()) Xml += "<a name=\"KdnDuplicateSupersedesObj\">" + UpdateNodesEscaped(iSupersedes) + "</a>";
  return Xml + "</o>";
}

}  // namespace kdn_comm_update_nodes

KDNCommUpdateObjNode* KDNCommUpdateObjNode::New(const char* iKey, const char* iClass) {
  KDNCommUpdateObjNode* pNode = new KDNCommUpdateObjNode();
  pNode->m_usKey = iKey;
  pNode->m_usClass = iClass;
  pNode->m_usDescription = iKey;
  pNode->m_Values.SetString("id", iKey);
  pNode->m_Values.SetString("itemtype", iClass);
  return pNode;
}

HRESULT KDNCommUpdateObjNode::GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) {
  if (Fails("GetClassAttr") || !pusAttrValue) return E_FAIL;
  *pusAttrValue = m_usClass;
  if (pusAttrName) *pusAttrName = "itemtype";
  return S_OK;
}

HRESULT KDNCommUpdateObjNode::ToXml(CATUnicodeString* pusPdmObjectXmlString, const CATUnicodeString& usInnerXml,
                                    const CATUnicodeString& usStartTagText, const CATBoolean& bWithRightRelations,
                                    const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType,
                                    CATListValCATUnicodeString* pAdditionalAttrNames,
                                    KDNIPdmUpdCtx_var* pspIPdmUpdCtx, const CATBoolean& bWithStatusAttributes) {
  m_ToXmlCalls.push_back(kdn_comm_update_nodes::Options(bWithRightRelations != 0, bIdentifyingAttributesOnly != 0,
                                                        bWithNodeType != 0, pAdditionalAttrNames != nullptr,
                                                        pspIPdmUpdCtx != nullptr, bWithStatusAttributes != 0) +
                         "|inner=" + usInnerXml.ConvertToStdString());
  if (!pusPdmObjectXmlString) return E_FAIL;
  if (Fails("ToXml")) {
    *pusPdmObjectXmlString += "<o><a name=\"";
    return E_FAIL;
  }
  std::string Supersedes;
  const HRESULT hr = UpdateNodesTakeSupersedeMark(pspIPdmUpdCtx, &Supersedes);
  if (FAILED(hr)) return hr;
  *pusPdmObjectXmlString +=
      kdn_comm_update_nodes::ObjectXml(m_usKey.ConvertToStdString(), m_usClass.ConvertToStdString(),
                                       usInnerXml.ConvertToStdString(), bWithNodeType != 0, Supersedes)
          .c_str();
  return S_OK;
}

KDNCommUpdateRelNode* KDNCommUpdateRelNode::New(const char* iKey, const char* iClass, const KDNIPdmObjNode_var& iLeft,
                                                const KDNIPdmObjNode_var& iRight) {
  const std::string LeftKey = !iLeft ? std::string() : iLeft->GetPdmKey().ConvertToStdString();
  const std::string RightKey = !iRight ? std::string() : iRight->GetPdmKey().ConvertToStdString();
  KDNCommUpdateRelNode* pNode = new KDNCommUpdateRelNode();
  pNode->m_usKey = iKey;
  pNode->m_usClass = iClass;
  pNode->m_usDescription = iKey;
  pNode->m_usLeftObjKey = LeftKey.c_str();
  pNode->m_usRightObjKey = RightKey.c_str();
  pNode->m_Values.SetString("id", iKey);
  pNode->m_Values.SetString("reltype", iClass);
  pNode->m_usLeftClassAttrName = "source_type";
  pNode->m_usLeftRelshipAttrName = "source_id";
  pNode->m_spLeftObject = iLeft;
  pNode->m_spRightObject = iRight;
  return pNode;
}

HRESULT KDNCommUpdateRelNode::IsA(const CATUnicodeString& usRelationClass, CATBoolean* pbIsA) {
  if (Fails("IsA") || !pbIsA) return E_FAIL;
  *pbIsA = usRelationClass == m_usClass ? TRUE : FALSE;
  for (const std::string& Parent : m_ParentClasses)
    if (usRelationClass == Parent.c_str()) *pbIsA = TRUE;
  return S_OK;
}

// ---- the node model's own nodes ----------------------------------------------------------------

namespace kdn_comm_update_nodes {

namespace {

std::string RealNodesKdnInfoXml(const RealEntries& iEntries) {
  if (iEntries.empty()) return "";
  std::string Xml = "<a name=\"KdnInfo\" type=\"GenericNameValueList\">";
  for (const auto& Entry : iEntries)
    Xml += "<v name=\"" + UpdateNodesEscaped(Entry.first) + "\">" + UpdateNodesEscaped(Entry.second) + "</v>";
  return Xml + "</a>";
}

}  // namespace

RealNodes::~RealNodes() {
  for (const CATBaseUnknown_var& spNode : m_Nodes) {
    KDNINodeRelations_var spINodeRelations(spNode);
    if (!!spINodeRelations) spINodeRelations->RemoveAllRels(NULL);
  }
}

CATBaseUnknown_var RealNodes::Bound(const char* iLateType, const std::string& iKey, const std::string& iXml) {
  CATBaseUnknown* pNode = nullptr;
  const HRESULT hr = ::CATInstantiateComponent(iLateType, IID_CATBaseUnknown, reinterpret_cast<void**>(&pNode));
  EXPECT_TRUE(SUCCEEDED(hr) && pNode) << "cannot make a " << iLateType;
  if (FAILED(hr) || !pNode) return NULL_var;
  CATBaseUnknown_var spNode(pNode);
  pNode->Release();
  m_Nodes.push_back(spNode);
  KDNINodeAttributes_var spINodeAttributes(spNode);
  EXPECT_TRUE(!!spINodeAttributes) << iLateType << " has no attributes";
  if (!spINodeAttributes) return NULL_var;
  spINodeAttributes->SetKey(iKey.c_str());
  const CATIDOMElement_var spElement = kdn_test::ParseRoot(iXml.c_str());
  EXPECT_TRUE(!!spElement) << iXml;
  if (!spElement) return NULL_var;
  EXPECT_EQ(spINodeAttributes->SetXmlElement(spElement), S_OK) << iXml;
  return spNode;
}

CATBaseUnknown_var RealNodes::Object(const std::string& iKey, const std::string& iClass, const RealEntries& iKdnInfo,
                                     const std::string& iExtra) {
  return Bound("KDNPdmObjNode", iKey,
               "<o>" + RealAttr("id", iKey) + RealAttr("itemtype", iClass) + RealNodesKdnInfoXml(iKdnInfo) + iExtra +
                   "</o>");
}

CATBaseUnknown_var RealNodes::Relation(const std::string& iKey, const std::string& iRelationClass,
                                       const CATBaseUnknown_var& spLeft, const CATBaseUnknown_var& spRight,
                                       const RealEntries& iKdnInfo, const std::string& iExtra) {
  CATBaseUnknown_var spRelation =
      Bound("KDNPdmRelNode", iKey,
            "<r>" + RealAttr("id", iKey) + RealAttr("reltype", iRelationClass) + RealNodesKdnInfoXml(iKdnInfo) +
                iExtra + "</r>");
  KDNIPdmRelNode_var spIPdmRelNode(spRelation);
  EXPECT_TRUE(!!spIPdmRelNode);
  if (!spIPdmRelNode) return spRelation;
  if (!!spLeft) {
    EXPECT_EQ(spIPdmRelNode->SetLeftObject(spLeft), S_OK);
  }
  if (!!spRight) {
    EXPECT_EQ(spIPdmRelNode->SetRightObject(spRight), S_OK);
  }
  return spRelation;
}

std::string RealAttr(const std::string& iName, const std::string& iValue) {
  return "<a name=\"" + iName + "\">" + UpdateNodesEscaped(iValue) + "</a>";
}

std::string RealObjectXml(const std::string& iKey, const std::string& iClass, const std::string& iInner,
                          bool iNodeType, const std::string& iSupersedes, const std::string& iRightRelations,
                          const std::string& iMore) {
  std::string Xml = "<o>" + RealAttr("itemtype", iClass) + RealAttr("id", iKey) + iMore + iInner;
  if (iNodeType) Xml += "<a name=\"NodeType\">OBJECT</a>";
  if (!iSupersedes.empty()) Xml += RealAttr("KdnDuplicateSupersedesObj", iSupersedes);
  return Xml + iRightRelations + "</o>";
}

std::string RealRightRelationXml(const std::string& iKey) {
  return "<r>" + RealAttr("id", iKey) + "<a name=\"NodeType\">RELATION</a></r>";
}

}  // namespace kdn_comm_update_nodes
