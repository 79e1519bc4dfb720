// Helpers of the PDM node tests.

#include "KDNModelPdmTestSupport.h"

#include <gtest/gtest.h>

#include "CATMetaClass.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNModelTestSupport.h"
#include "KDNTestSupport.h"

// Makes the schema text, nodes and links a PDM node test starts from. MakeObject and MakeRelation
// both pass through MakeBoundNode, which creates a keyed node and leaves it to Rebind to parse the
// XML and attach its root element. Join and Stamp then work on finished nodes through their
// interfaces. The fake update context keeps a duplicate mark that can be read repeatedly until
// ClearDuplicateInformation drops it.
CATImplementClass(KDNModelFakeUpdCtx, Implementation, KDNDumpFakeUpdCtx, CATNull);

namespace kdn_model_pdm_test {

kdn_current_schema_test::SchemaXml PdmSchemaXml(const std::string& iExtra) {
  kdn_current_schema_test::SchemaXml Xml;
  Xml.Add("<partClasses baseClassName=\"Part\">"
          "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
          "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
          "</partClasses>")
      .Add("<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_KdnAssembly\"/>")
      .Add("<object name=\"Component\" displayName=\"Component\" icon=\"I_KdnComponent\"/>")
      .Add("<object name=\"Document\" displayName=\"Document\" icon=\"I_KdnDocument\"/>")
      .Add("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" expandAllowed=\"true\"/>")
      .Add("<relation name=\"Part Document\" displayName=\"Part Document\" icon=\"I_KdnPartDoc\" createAllowed=\"true\" expandAllowed=\"true\"/>");
  if (!iExtra.empty()) Xml.Add(iExtra);
  return Xml;
}

// The fatal googletest checks need a function returning void, so they sit in Rebind. A failure
// there ends Rebind alone: the node still comes back here, keyed but possibly without its element.
CATBaseUnknown_var MakeBoundNode(const char* iLateType, const std::string& iKey, const std::string& iXml) {
  CATBaseUnknown_var spNode = kdn_model_test::MakeKeyedNode(iLateType, iKey.c_str());
  Rebind(spNode, iXml);
  return spNode;
}

// iKey is used twice, for the node and for its element, so that the two agree.
CATBaseUnknown_var MakeObject(const std::string& iKey, const std::string& iClass, const std::string& iExtra) {
  return MakeBoundNode("KDNPdmObjNode", iKey, ObjectXml(iKey, iClass, iExtra));
}

CATBaseUnknown_var MakeRelation(const std::string& iKey, const std::string& iRelationClass,
                                const std::string& iExtra) {
  return MakeBoundNode("KDNPdmRelNode", iKey, RelationXml(iKey, iRelationClass, iExtra));
}

void Rebind(const CATBaseUnknown_var& spNode, const std::string& iXml) {
  KDNINodeAttributes_var spINodeAttributes(spNode);
  ASSERT_TRUE(!!spINodeAttributes);
  CATIDOMElement_var spElement = kdn_test::ParseRoot(iXml.c_str());
  ASSERT_TRUE(!!spElement) << iXml;
  ASSERT_EQ(kdn_test::Outcome(spINodeAttributes->SetXmlElement(spElement)), "ok") << iXml;
}

// A null end is skipped, which allows a half-open relation: Join(spPart, spRel, NULL_var) sets the
// left object only. The left end goes first, and if it is refused the right one is not tried.
void Join(const CATBaseUnknown_var& spLeft, const CATBaseUnknown_var& spRelation, const CATBaseUnknown_var& spRight) {
  KDNIPdmRelNode_var spIPdmRelNode(spRelation);
  ASSERT_TRUE(!!spIPdmRelNode);
  if (!!spLeft) {
    ASSERT_EQ(kdn_test::Outcome(spIPdmRelNode->SetLeftObject(spLeft)), "ok");
  }
  if (!!spRight) {
    ASSERT_EQ(kdn_test::Outcome(spIPdmRelNode->SetRightObject(spRight)), "ok");
  }
}

// Stops at the first node without KDNIPdmNode; the nodes before it keep their new index.
void Stamp(const std::vector<CATBaseUnknown_var>& Nodes, int iActionIndex) {
  for (const CATBaseUnknown_var& spNode : Nodes) {
    KDNIPdmNode_var spIPdmNode(spNode);
    ASSERT_TRUE(!!spIPdmNode);
    spIPdmNode->SetActionIndex(iActionIndex);
  }
}

}  // namespace kdn_model_pdm_test

// Returned with the reference it was created with, which passes to the caller. Only the supersede
// switch is raised; the delete switch keeps its FALSE.
KDNModelFakeUpdCtx* KDNModelFakeUpdCtx::NewWithMark(const CATBaseUnknown_var& spSourcePart,
                                                    const CATBaseUnknown_var& spSourceFile) {
  KDNModelFakeUpdCtx* pCtx = new KDNModelFakeUpdCtx();
  pCtx->m_spSourcePart = spSourcePart;
  pCtx->m_spSourceFile = spSourceFile;
  pCtx->m_bDuplicateSupersede = TRUE;
  return pCtx;
}

// Each out pointer may be null and is then skipped. The target part is answered as null, since the
// mark knows sources only.
HRESULT KDNModelFakeUpdCtx::GetPdmNodesForDuplicate(CATBaseUnknown_var* pspSourcePartPdmNode,
                                                    CATBaseUnknown_var* pspSourceFilePdmNode,
                                                    CATBaseUnknown_var* pspTargetPartPdmNode,
                                                    CATBoolean* pbDuplicateDelete, CATBoolean* pbDuplicateSupersede) {
  if (pspSourcePartPdmNode) *pspSourcePartPdmNode = m_spSourcePart;
  if (pspSourceFilePdmNode) *pspSourceFilePdmNode = m_spSourceFile;
  if (pspTargetPartPdmNode) *pspTargetPartPdmNode = NULL_var;
  if (pbDuplicateDelete) *pbDuplicateDelete = m_bDuplicateDelete;
  if (pbDuplicateSupersede) *pbDuplicateSupersede = m_bDuplicateSupersede;
  return S_OK;
}

HRESULT KDNModelFakeUpdCtx::ClearDuplicateInformation() {
  // Counts calls, so clearing a context that carries no mark raises it too.
  m_iClears++;
  m_spSourcePart = NULL_var;
  m_spSourceFile = NULL_var;
  m_bDuplicateDelete = FALSE;
  m_bDuplicateSupersede = FALSE;
  return S_OK;
}
