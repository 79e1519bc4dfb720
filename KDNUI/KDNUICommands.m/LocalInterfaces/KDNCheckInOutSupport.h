#ifndef KDNCheckInOutSupport_h
#define KDNCheckInOutSupport_h
// What the check-in and the check-out command share: the options record of
// their headers, the candidates of the user's selection, the highlighting,
// the user callback programs around the server call, and the refresh of
// what shows the check-in state after the server's answer.

#include "CATIDOMDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "KDNIPdmNode.h"

class CATError;

// The candidates of one run, in collection order.
struct KDNCheckCandidates {
  // The PDM nodes.
  CATListValCATBaseUnknown_var Nodes;
  // For each node (same index) the product it was picked through in CATIA's
  // product tree, NULL_var when it came from a PDM window.
  CATListValCATBaseUnknown_var Products;
  // The selected PDM node or product node of each record in the all scope,
  // highlighted again after the prompts.
  CATListValCATBaseUnknown_var SelectionRoots;
  // Append a candidate with its product (may be NULL_var).
  void Add(const CATBaseUnknown_var& spNode, const CATBaseUnknown_var& spProduct) {
    Nodes.Append(spNode);
    Products.Append(spProduct);
  }
};

class KDNCheckInOutSupport {
 public:
  // The header's options record: two 32-bit integers, scope (1 all, 2 the
  // one node the user works on) and fallback (1 the selection, else that
  // node). No record: all false.
  static void ReadOptions(const void* pArgument, unsigned char* pbAll, unsigned char* pbSingle,
                          unsigned char* pbSelectionOrCurrentNode);

  // The candidates of the current selection (the selection list, or the one
  // node the user works on, as the flags choose). In the all scope a PDM
  // window's selected object counts with every object below it (unique
  // nodes, parts first), a product with every reference child below it (the
  // selected product first, each PDM object once by its description);
  // products without PDM object are passed over there and fail with
  // "spIPdmObjNodeOnPartObj" outside it. Failures of the selection calls and
  // null handles fail.
  static HRESULT CollectFromSelection(unsigned char bAll, unsigned char bSingle, unsigned char bSelectionOrCurrentNode,
                                      KDNCheckCandidates* pCandidates);

  // Highlights the product nodes, else the PDM nodes (the first replaces
  // the highlight, the others add to it). Failures are traced.
  static void Highlight(const CATListValCATBaseUnknown_var& ProductNodes, const CATListValCATBaseUnknown_var& PdmNodes);

  // The value of a schema setting ("" when unset).
  static CATUnicodeString Setting(const char* pcName);
  // Whether "DisableConfirmPromptOnClaimUnclaim" is "true".
  static bool ConfirmPromptDisabled();
  // With prompts disabled: the information list is emptied when it holds
  // neither errors nor warnings (also when that cannot be told).
  static void EmptyQuietInfoList();

  // The callback's command line: the program text, " -r ", the callback
  // name and a blank, " -inputFile " and the input file's path (quoted
  // when it needs to be); the input file in the exchange folder holds the
  // nodes (with the filter list only those matching one of it).
  static HRESULT PrepareCallback(const CATUnicodeString& usProgram, const char* pcCallbackName,
                                 const char* pcInputFileName, const CATListValCATBaseUnknown_var& Nodes,
                                 const CATListValCATBaseUnknown_var* pFilter, CATUnicodeString* pusCommandLine);
  // The after-callback when its setting names a program: started without
  // waiting. A failure to write its input fails; a failure to start it is
  // only traced.
  static HRESULT StartAfterCallback(const char* pcSettingName, const char* pcInputFileName,
                                    const CATListValCATBaseUnknown_var& ReadNodes,
                                    const CATListValCATBaseUnknown_var& RequestedNodes);

  // Reads the server's answer into the session's PDM graph ("function");
  // the object nodes read into *pReadNodes.
  static HRESULT ReadAnswer(const CATIDOMDocument_var& spResponse, CATListValCATBaseUnknown_var* pReadNodes);

  // The read-only state of the documents from the edit permission of the
  // nodes read. With requested nodes, only those the answer names (same PDM
  // key) are set: an object of the answer the user did not ask for is left
  // alone (unless bEveryNodeRead: then they are set too, after the
  // requested ones), and the requested nodes the answer does not name go
  // into *pMissing (when given). Without requested nodes every node read is
  // set.
  // A node's product is the one its requested node was picked through, else
  // the first product one of its tree nodes shows, else the root product of
  // its document in the session; a node without any is not loaded and left
  // alone. The descriptions of nodes whose document could not be set go
  // into *pNotSet.
  static void UpdateReadOnlyStates(const CATListValCATBaseUnknown_var& ReadNodes,
                                   const CATListValCATBaseUnknown_var& RequestedNodes,
                                   const CATListValCATBaseUnknown_var& RequestedProducts,
                                   CATListValCATUnicodeString* pNotSet,
                                   CATListValCATBaseUnknown_var* pMissing = nullptr, bool bEveryNodeRead = false);
  // The documents of the requested nodes after a check-in or check-out, from
  // what the server answered (ReadNodes; bAnswerRead false: no answer could
  // be read, the server may have done the work or not). The objects the
  // answer does not name, or all of them without an answer, are read again
  // from PDM (one query by their keys per class) and their documents follow
  // what PDM holds now; an answer that leaves objects out is a warning that
  // names them. False when the objects could not be read again (their
  // documents stay as they were).
  // With bEveryNodeRead every object node the answer names is set, also
  // one that was not requested.
  static bool FollowTheServer(const CATListValCATBaseUnknown_var& ReadNodes, bool bAnswerRead,
                              const CATListValCATBaseUnknown_var& RequestedNodes,
                              const CATListValCATBaseUnknown_var& RequestedProducts, bool bEveryNodeRead = false);
  // A check-in or check-out request that failed (hr): a message for the
  // user (a refusal before anything was sent, a fault the server reported,
  // the session's time-out) is the command's failure (hr handed back). An
  // internal failure is one of the answer (none, or none that could be
  // read), and so is a program that did not finish (ended by a signal or
  // past the time-out of the call); in both the server may have done the
  // work: the documents follow what PDM holds now (FollowTheServer without
  // an answer), the information list says the answer could not be read or
  // was lost, and the command goes on to its end (S_OK).
  static HRESULT AfterFailedRequest(HRESULT hr, bool bCheckOut, const CATListValCATBaseUnknown_var& RequestedNodes,
                                    const CATListValCATBaseUnknown_var& RequestedProducts);
  // The PDM windows redrawn, then, when the session asks for it, the
  // product tree refreshed: the root product of the current product window,
  // else every product window. Failures are returned (a missing current
  // window is only traced).
  static HRESULT RefreshWindows();
  // The product tree refreshed when the session asks for it after actions:
  // the root product of the current product window, else every product
  // window. Failures in a product window are returned; a missing current
  // window and a failed refresh of every product window are only traced.
  static HRESULT RefreshProductTree();

  // After the server has done the work, a failure of what follows is a
  // warning: the check-in or check-out happened. The warning names it.
  static void WarnAfterServerSuccess(HRESULT hr, const char* pcStep);
  // The documents whose read-only state could not be set, as a warning.
  static void WarnStateNotSet(const CATListValCATUnicodeString& Descriptions);

  // The one check-in/check-out callback of a command that waits for its
  // before-callback program longer than the synchronous time limit: the
  // error to show (the program's time-out).
  static CATError* CallbackTimedOutError(const char* pcCallbackName);
  // A command cancelled while its before-callback ran: an information in
  // the information list, which is shown.
  static void TellCancelledWhileWaiting(const char* pcCallbackName);
  static int CallbackLimitMilliseconds();
};

#endif
