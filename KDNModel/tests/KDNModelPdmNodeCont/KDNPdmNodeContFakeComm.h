#ifndef KDNPdmNodeContFakeComm_h
#define KDNPdmNodeContFakeComm_h
// The communication component as the PDM node container reaches it (made by
// its late-type name "KDNComm"); one implementation serves every container
// test of this program (its class is implemented in
// test_pdmnodecont_remove.cpp).
//  - Delete records the node's key and fails on request.
//  - CreateRelation records "<class> <left>-><right> children:<n> attributes:<0|1>"
//    and answers the canned response text (parsed into a document; none when
//    empty), or the canned failure.

#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "KDNDialogAttributeList.h"
#include "KDNIPdmObjNode.h"
#include "KDNModelTestSupport.h"
#include "KDNStubCommunicationServices.h"
#include "KDNTestSupport.h"

class PdmNodeContFakeComm : public KDNStubCommunicationServices {
  CATDeclareClass;

 public:
  static inline std::vector<std::string> s_Deleted;
  static inline bool s_bFail = false;
  static inline std::vector<std::string> s_CreatedRelations;
  static inline std::string s_CreateRelationResponse;
  static inline HRESULT s_hrCreateRelation = S_OK;

  // Back to the defaults, nothing recorded.
  static void Reset() {
    s_Deleted.clear();
    s_bFail = false;
    s_CreatedRelations.clear();
    s_CreateRelationResponse.clear();
    s_hrCreateRelation = S_OK;
  }

  HRESULT Delete(const CATBaseUnknown_var& spPdmNode, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override {
    s_Deleted.push_back(kdn_model_test::KeyOf(spPdmNode) + (pspIDOMDocumentOnResponse ? "+response" : ""));
    return s_bFail ? E_FAIL : S_OK;
  }
  HRESULT CreateRelation(const CATUnicodeString& usRelationClass, const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObj,
                         const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObj,
                         const CATListValCATBaseUnknown_var& ChildRelations,
                         const KDNDialogAttributeList& RelationAttributes,
                         CATIDOMDocument_var* pspIDOMDocumentOnResponse) override {
    s_CreatedRelations.push_back(std::string(usRelationClass.ConvertToChar()) + " " +
                                 kdn_model_test::KeyOf(spIPdmObjNodeOnLeftObj) + "->" +
                                 kdn_model_test::KeyOf(spIPdmObjNodeOnRightObj) +
                                 " children:" + std::to_string(ChildRelations.Size()) +
                                 " attributes:" + (RelationAttributes.ContainsAttributes() ? "1" : "0"));
    if (FAILED(s_hrCreateRelation)) return s_hrCreateRelation;
    if (!pspIDOMDocumentOnResponse) return E_POINTER;
    *pspIDOMDocumentOnResponse =
        s_CreateRelationResponse.empty() ? CATIDOMDocument_var()
                                         : kdn_test::ParseDocument(s_CreateRelationResponse.c_str());
    return s_hrCreateRelation;
  }
};

#endif
