/*
 * Lets a test see what was asked of the communication component and choose the reply without a
 * server. Requests, prepared answers and counters are all static, so a test reaches them without
 * holding the component object, and they outlast each object. A test therefore calls Reset first,
 * then sets its answers, runs the code under test and compares the logged lines.
 */
#ifndef KDNBaseUtilsTestComm_h
#define KDNBaseUtilsTestComm_h

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "KDNDialogObjContainer.h"
#include "KDNStubCommunicationServices.h"
#include "KDNTestSupport.h"

// The communication component of this program (its late type "KDNComm",
// implemented in test_commutil.cpp), the one KDNCommUtil::GetCommComponent
// hands out: records the queries, the object requests and the downloads, and
// answers what the test sets. A download writes "native" into every target
// path.
class CommUtilTestComm : public KDNStubCommunicationServices {
  CATDeclareClass;

 public:
  // Reset leaves both counters running, so compare them with values taken before; created minus
  // destroyed is the number of objects still alive.
  static inline int s_iCreated = 0;
  static inline int s_iDestroyed = 0;
  // One line per request: "Query <class> <names>=<value>[single]" or
  // "GetPdmObjects <class> <keys> <attributes> <update>".
  static inline std::vector<std::string> s_Requests;
  static inline HRESULT s_hrAnswer = S_OK;
  static inline CATListValCATBaseUnknown_var s_Found;
  static inline CATListValCATUnicodeString s_NotFound;
  // One line per download request: "<key>|<item>|<target file name>|<item
  // properties>;" for each file.
  static inline std::vector<std::string> s_Downloads;

  static void Reset() {
    s_Requests.clear();
    s_hrAnswer = S_OK;
    s_Found.RemoveAll();
    s_NotFound.RemoveAll();
    s_Downloads.clear();
  }

  CommUtilTestComm() { ++s_iCreated; }
  ~CommUtilTestComm() override { ++s_iDestroyed; }

  HRESULT Query(const KDNDialogObjContainer& Query, CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bCount,
                const CATUnicodeString& usAdditionalInformation) override {
    std::string line = KDNStubQueryLine(Query);
    // The flag is logged as a number: a counting query without additional information ends in
    // "count:1 extra:''".
    line += " count:" + std::to_string(int(bCount)) + " extra:'" + kdn_test::Narrow(usAdditionalInformation) + "'";
    // Logged before the answer is chosen, so a request that is made to fail still shows up.
    s_Requests.push_back(line);
    if (FAILED(s_hrAnswer)) return s_hrAnswer;
    *pspIDOMDocumentOnResponse =
        kdn_test::ParseDocument("<response><function name=\"query\"/></response>");
    return S_OK;
  }

  HRESULT GetPdmObjects(const CATUnicodeString& usClass, const CATListValCATUnicodeString& PdmKeys,
                        const CATListValCATUnicodeString& AttributesToRetrieve,
                        CATListValCATBaseUnknown_var* pPdmObjects, CATListValCATUnicodeString* pKeysWithoutPdmObjs,
                        CATBoolean bReplace) override {
    s_Requests.push_back("GetPdmObjects " + kdn_test::Narrow(usClass) + " " + kdn_test::Join(PdmKeys) + " " +
                         kdn_test::Join(AttributesToRetrieve) + " " + std::to_string(int(bReplace)));
    if (FAILED(s_hrAnswer)) return s_hrAnswer;
    // Both outputs are optional and get the prepared lists whatever keys were asked for; on a
    // failure they stay untouched.
    if (pPdmObjects) *pPdmObjects = s_Found;
    if (pKeysWithoutPdmObjs) *pKeysWithoutPdmObjs = s_NotFound;
    return S_OK;
  }

  HRESULT DownloadWithClientFileTransceiver(const CATListValCATUnicodeString& Keys,
                                            const CATListValCATUnicodeString& Items,
                                            const CATListValCATUnicodeString& Paths,
                                            const CATListValCATUnicodeString& Properties,
                                            CATListValKDNCftResultMessage*, const CATUnicodeString*,
                                            CATBaseUnknown_var*) override {
    std::string sRequest;
    // The four lists run in parallel, counted from 1, and need an entry for each key. The prepared
    // s_hrAnswer is not consulted, so setting a failure does not affect downloads.
    for (int i = 1; i <= Keys.Size(); i++) {
      const std::string sPath = Paths[i].ConvertToStdString();
      // Only the file name of the target goes into the line, so it stays the same whichever folder
      // a test uses.
      sRequest += Keys[i].ConvertToStdString() + "|" + Items[i].ConvertToStdString() + "|" +
                  std::filesystem::path(sPath).filename().string() + "|" + Properties[i].ConvertToStdString() + ";";
      // The temporary stream closes at the end of the statement, so the file is written before the
      // next one is begun. The folder must already exist.
      std::ofstream(sPath, std::ios::binary) << "native";
    }
    s_Downloads.push_back(sRequest);
    return S_OK;
  }
  using KDNStubCommunicationServices::DownloadWithClientFileTransceiver;
};

#endif
