#ifndef KDNExternalApi_h
#define KDNExternalApi_h
// The functions of the user-interface library for programs that drive CATIA
// without a user: the exchange folder, tracing, the login data, the
// synchronisation of a product structure with PDM, the file names of a
// catalog and the logout. None of them shows a dialog.
//
// SetLoginData switches the session into batch mode: messages are collected
// instead of shown, and the working functions hand them back to the caller,
// appended to the caller's list (which is not emptied first): the error
// messages, then the warnings, then the information messages, each in the
// order collected, only those collected since they were last taken. Their
// result: S_OK; S_FALSE when warnings and no errors were collected; E_FAIL
// (without an error object) when errors were collected.
//
// SetLoginData logs in as the login dialog does, through the site's login
// form without showing it: every field of the form is sent (the given user,
// password, database and autoname rule in theirs, the others as the form
// fills them), the password encoded as the schema's password encryption
// says, and the session is started on the server, so later requests carry
// its session id. A refused login is its failure and leaves nothing behind:
// not logged in, no login data. Logout ends the session on the server and
// forgets the session id, the login data and the login flag; it ends the
// batch mode SetLoginData switched on (a caller that was in batch mode
// before stays in it). PDM windows, the PDM graph and the load registry stay
// as they are.
//
// The password is kept in memory only, in the session's login data (as the
// server is to see it) for a new login after the session expired; the login
// form forgets it once the login is done, and nothing here traces, logs or
// writes it.
//
// Other failures are the internal error of the conventions, returned as a
// failure with the error set as the last error; the one marked "raises" is
// thrown to the caller.

#include "CATListOfCATUnicodeString.h"
#include "CATRawCollPV.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATDocument;
class CATIProduct_var;

class KDNExternalApi {
 public:
  // The exchange folder of the current schema.
  static HRESULT SetWorkingDirectory(const CATUnicodeString& usExchangeFolderPath);
  // The tracing flag (trace level 0).
  static HRESULT SetDebug(unsigned char bDebug);
  // Batch mode on; the login through the site's login form with the given
  // values (the autoname rule, when not empty, also the session's); the
  // update parameters "Reconnect" and "ReconnectForDialog" set to "true" or
  // "false" from bReconnect (raises when that fails); the session marked as
  // logged in. A login form that cannot be built or a refused login fails
  // with its error, and nothing of the above but batch mode is done.
  static HRESULT SetLoginData(const CATUnicodeString& usUser, const CATUnicodeString& usPassword,
                              const CATUnicodeString& usDatabase, const CATUnicodeString& usAutonameRule,
                              const unsigned char& bReconnect);
  // Points the catalog's descriptions at the exchange-folder files of their
  // PDM objects; the identifiers no PDM object matched are appended to
  // pUnhandeledDescriptions.
  static HRESULT UpdateCatalogFilenames(CATDocument* pCatalogDocument,
                                        CATListValCATUnicodeString* pUnhandeledDescriptions,
                                        CATListValCATUnicodeString* pMessages);
  // Synchronises the structure below the root product with PDM and uploads
  // it, as the update-PDM run does without its dialog. AttributeValues holds
  // pointers to KDNSyncAttributeValues (null ones are skipped): when it is
  // not empty, its records replace the answers the part synchronisation
  // takes in batch mode instead of asking (a later record of the same key
  // wins); an empty collection keeps the answers given before. With
  // bSetPdmNodeType the root gets the PDM node type "CATPart" when it is the
  // root of a CATPart document, else "CATProduct".
  static HRESULT SynchronizeStructure(const CATIProduct_var& spIProductOnRoot, const CATRawCollPV& AttributeValues,
                                      const unsigned char& bSetPdmNodeType, CATListValCATUnicodeString* pMessages);
  // The logout request (a refusal is only traced), then the session
  // forgotten as above, also when the request cannot be sent. S_OK unless
  // the communication services cannot be had.
  static HRESULT Logout();
  // Loads the PDM structure the structure document usParameterFile (a file
  // of the exchange folder) names into CATIA, through the load-from-PDM
  // command's task without a progress window (batch mode, which SetLoginData
  // switches on). *pusFileNameOfRootProduct receives the file name of the
  // loaded root: its document's, for a part its main CATIA file's, for a part
  // without one its part number, "." and its class's document type; a load
  // that failed leaves it unchanged. The messages as above.
  static HRESULT LoadStructure(const CATUnicodeString& usParameterFile, CATListValCATUnicodeString* pMessages,
                               CATUnicodeString* pusFileNameOfRootProduct);

 private:
  KDNExternalApi() = delete;

  // Appends the collected messages to pMessages and gives the result they
  // mean in *phrResult.
  static HRESULT TakeBatchModeMessages(CATListValCATUnicodeString* pMessages, HRESULT* phrResult);

  // Whether batch mode is on because SetLoginData switched it on.
  static unsigned char s_bBatchModeSetByLoginData;
};

#endif
