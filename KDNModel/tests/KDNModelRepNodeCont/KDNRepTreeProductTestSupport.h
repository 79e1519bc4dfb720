#ifndef KDNRepTreeProductTestSupport_h
#define KDNRepTreeProductTestSupport_h
// Helpers of the tests that go between tree nodes and CATIA products: the
// root product of a document, the test for one and the same object, and the
// PDM side of a session that matches by the instance names of the CATIA file
// structure: its schema and the CATIA files
//   FT (TOP.CATProduct) -R1 "SUB.1"-> FS (SUB.CATProduct) -R2 "LEAF.1"->
//   FL (LEAF.CATPart)
// (part numbers TOP, SUB, LEAF; relations of the class "CAD Structure").

#include <string>

#include "CATBaseUnknown.h"
#include "CATIDocRoots.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNRepTreeTestSupport.h"
#include "KDNTestRootProduct.h"

class CATDocument;

namespace kdn_rep_tree_test {

// The first root of the document as a product (null when it has none).
inline CATIProduct_var RootOf(CATDocument* pDocument) { return KDNTestRootProduct(pDocument); }

// Both set and the same object (an instance seen below another instance is
// an object of its own).
inline bool Same(const CATBaseUnknown_var& a, const CATBaseUnknown_var& b) { return !!a && !!b && a == b; }

// The schema with the file classes "CATProduct" and "CATPart" and the
// relation class "CAD Structure".
inline kdn_current_schema_test::SchemaXml CadFilesSchemaXml() {
  return kdn_model_pdm_test::PdmSchemaXml(
      "<object name=\"CATProduct\" displayName=\"CATProduct\" icon=\"I_KdnDocument\"/>"
      "<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I_KdnDocument\"/>"
      "<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_KdnPartDoc\" createAllowed=\"true\" "
      "expandAllowed=\"true\"/>");
}

// The objects and relations of the CATIA files above, as a response's
// function element holds them.
inline std::string CadFilesXml() {
  using kdn_model_pdm_test::KdnInfoXml;
  auto File = [](const char* iKey, const char* iClass, const char* iFileName, const char* iPartNumber) {
    return TreeObj(iKey, iClass, KdnInfoXml({{"CatiaFileName", iFileName}, {"CatiaPartNumber", iPartNumber}}));
  };
  return File("FT", "CATProduct", "TOP.CATProduct", "TOP") + File("FS", "CATProduct", "SUB.CATProduct", "SUB") +
         File("FL", "CATPart", "LEAF.CATPart", "LEAF") +
         TreeRel("R1", "FT", "FS", KdnInfoXml({{"CatiaInstanceName", "SUB.1"}}), "CAD Structure") +
         TreeRel("R2", "FS", "FL", KdnInfoXml({{"CatiaInstanceName", "LEAF.1"}}), "CAD Structure");
}

}  // namespace kdn_rep_tree_test

#endif
