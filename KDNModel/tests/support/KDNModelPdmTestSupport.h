#ifndef KDNModelPdmTestSupport_h
#define KDNModelPdmTestSupport_h
// Helpers of the PDM node tests: the schema they run with, response-like
// object and relation elements, real object and relation nodes bound to
// them, relations between objects, and a fake update context.
//
//   kdn_current_schema_test::CurrentSchema Schema(kdn_model_pdm_test::PdmSchemaXml());
//   CATBaseUnknown_var spPart = kdn_model_pdm_test::MakeObject("P1", "Assembly");
//   CATBaseUnknown_var spRel = kdn_model_pdm_test::MakeRelation("R1", "Part BOM");
//   kdn_model_pdm_test::Join(spPart, spRel, spChild);   // spPart -R1-> spChild
//
// The schema (minimal.xml and): key attribute "id", class attribute
// "itemtype", relation attribute "reltype", relationship attributes
// "source_id"/"related_id", relation-class attributes
// "source_type"/"related_type"; part classes "Assembly" (with sub-parts) and
// "Component"; object classes "Assembly", "Component" and "Document";
// relation classes "Part BOM" and "Part Document".

#include <string>
#include <utility>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATUnicodeString.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDumpFakes.h"
#include "KDNResponseXmlTestSupport.h"

namespace kdn_model_pdm_test {

// The response elements (KDNResponseXmlTestSupport.h, shared with the
// benchmarks): KdnInfoXml (<a name="KdnInfo" ...> with one <v> per entry),
// AttrXml (<a name="name">value</a>), ObjectXml (<o> with "id" and
// "itemtype", then iExtra), RelationXml (<r> with "id" and "reltype", then
// iExtra); values escaped once.
using kdn_response_xml::AttrXml;
using kdn_response_xml::Entries;
using kdn_response_xml::KdnInfoXml;
using kdn_response_xml::ObjectXml;
using kdn_response_xml::RelationXml;

// The schema text (see above); iExtra is added to the KDNSchema element.
kdn_current_schema_test::SchemaXml PdmSchemaXml(const std::string& iExtra = "");

// A node of the late type keyed iKey and bound to the root element of iXml
// (a test failure when it cannot be).
CATBaseUnknown_var MakeBoundNode(const char* iLateType, const std::string& iKey, const std::string& iXml);
// An object node ("KDNPdmObjNode") of ObjectXml, a relation node
// ("KDNPdmRelNode") of RelationXml.
CATBaseUnknown_var MakeObject(const std::string& iKey, const std::string& iClass, const std::string& iExtra = "");
CATBaseUnknown_var MakeRelation(const std::string& iKey, const std::string& iRelationClass,
                                const std::string& iExtra = "");
// Binds the node to a new element (KDNINodeAttributes::SetXmlElement).
void Rebind(const CATBaseUnknown_var& spNode, const std::string& iXml);
// The relation's left and right objects (KDNIPdmRelNode::SetLeftObject,
// SetRightObject): iLeft -iRelation-> iRight.
void Join(const CATBaseUnknown_var& spLeft, const CATBaseUnknown_var& spRelation, const CATBaseUnknown_var& spRight);
// Stamps the nodes (KDNIPdmNode::SetActionIndex).
void Stamp(const std::vector<CATBaseUnknown_var>& Nodes, int iActionIndex);

}  // namespace kdn_model_pdm_test

// An update context with a duplicate-supersede mark: GetPdmNodesForDuplicate
// answers the sources and the switches, ClearDuplicateInformation takes them.
class KDNModelFakeUpdCtx : public KDNDumpFakeUpdCtx {
  CATDeclareClass;

 public:
  static KDNModelFakeUpdCtx* NewWithMark(const CATBaseUnknown_var& spSourcePart, const CATBaseUnknown_var& spSourceFile);
  CATBaseUnknown_var m_spSourcePart, m_spSourceFile;
  CATBoolean m_bDuplicateDelete = FALSE, m_bDuplicateSupersede = FALSE;
  int m_iClears = 0;
  HRESULT GetPdmNodesForDuplicate(CATBaseUnknown_var* pspSourcePartPdmNode, CATBaseUnknown_var* pspSourceFilePdmNode,
                                  CATBaseUnknown_var* pspTargetPartPdmNode, CATBoolean* pbDuplicateDelete,
                                  CATBoolean* pbDuplicateSupersede) override;
  HRESULT ClearDuplicateInformation() override;
};

#endif
