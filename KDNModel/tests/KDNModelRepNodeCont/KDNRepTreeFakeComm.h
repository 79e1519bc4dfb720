#ifndef KDNRepTreeFakeComm_h
#define KDNRepTreeFakeComm_h
// The communication component of this test program (the late type "KDNComm",
// registered in test_reptreeutil_relations.cpp), as the base library reaches
// it: it records each relation and each query asked for and answers the
// canned response body, or fails.

#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "KDNDialogAttributeList.h"
#include "KDNIPdmObjNode.h"
#include "KDNModelTestSupport.h"
#include "KDNStubCommunicationServices.h"
#include "KDNTestSupport.h"

class RepTreeRelationsFakeComm : public KDNStubCommunicationServices {
  CATDeclareClass;

 public:
  static inline std::vector<std::string> s_Requests;
  static inline std::string s_Response;
  static inline HRESULT s_hr = S_OK;

  static void Reset() {
    s_Requests.clear();
    s_Response.clear();
    s_hr = S_OK;
  }

  HRESULT CreateRelation(const CATUnicodeString& usRelationClass, const KDNIPdmObjNode_var& spLeft,
                         const KDNIPdmObjNode_var& spRight, const CATListValCATBaseUnknown_var& ChildRelations,
                         const KDNDialogAttributeList&, CATIDOMDocument_var* pspResponse) override {
    s_Requests.push_back(std::string(usRelationClass.ConvertToChar()) + " " + kdn_model_test::KeyOf(spLeft) + "->" +
                         kdn_model_test::KeyOf(spRight) + " children:" + std::to_string(ChildRelations.Size()));
    return Answer(pspResponse, "createRelation");
  }
  // Recorded as KDNStubQueryLine gives it.
  HRESULT Query(const KDNDialogObjContainer& QueryObjectContainer, CATIDOMDocument_var* pspResponse, CATBoolean,
                const CATUnicodeString&) override {
    s_Requests.push_back(KDNStubQueryLine(QueryObjectContainer));
    return Answer(pspResponse, "query");
  }

 private:
  // The canned body in the answer to the function, as a server echoes it.
  static HRESULT Answer(CATIDOMDocument_var* pspResponse, const std::string& iFunction) {
    if (FAILED(s_hr)) return s_hr;
    if (!pspResponse) return E_POINTER;
    *pspResponse = kdn_test::ParseDocument(
        ("<response><function name=\"" + iFunction + "\">" + s_Response + "</function></response>").c_str());
    return S_OK;
  }
};

#endif
