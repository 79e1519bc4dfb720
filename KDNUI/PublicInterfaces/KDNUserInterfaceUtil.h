#ifndef KDNUserInterfaceUtil_h
#define KDNUserInterfaceUtil_h
// Shared services of the commands and dialogs of the user-interface library.
// Static functions only; everything runs on the session's main thread. Results
// follow the internal-error convention (KDNErrorUtil.h): failures of called
// operations are handed on, missing out-pointers are assertion errors.

#include "CATIDOMDocument.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNode.h"

class KDNUserInterfaceUtil {
 public:
  // ==== checks and callbacks around actions (KDNUserInterfaceUtilChecks.cpp) ====

  // Before a load or an update: whether a local session file left in the
  // exchange folder ("KDNSessionContent.kdn") may be discarded. *pbContinueLoad
  // is set true first. With the setting "QuickSaveLocalKdnSession" = "true",
  // or without such a file, nothing else happens. Otherwise the user is asked
  // (prompt usPromptKey of "KDNUserPrompts", Yes and No; unattended the answer
  // is Yes): No sets *pbContinueLoad false and keeps the file, any other
  // answer deletes it. Failures to look for or delete the file are returned
  // with the flag still true. ("pbContinueLoad != NULL")
  static HRESULT CheckForKdnSessionContentFile(const CATUnicodeString& usPromptKey, unsigned char* pbContinueLoad);

  // After an update: starts the program of the setting "OnAfterUpdateCB"
  // (the program and its fixed options, as the setting writes them) without
  // waiting, with the options "-r OnAfterUpdateCB", then, when the current
  // window shows a document, "-f" and the document's storage path, and, when
  // that document's CATIA file has a PDM node, "-id" and its PDM key. The path
  // and the key reach the program as exactly one argument each, whatever
  // they hold. A missing or empty setting runs nothing; a program that cannot
  // be started is only traced. Fails only when the document's PDM node
  // cannot be determined (a root product without the link to the PDM window:
  // "spILinkToKdnOnRoot"); the program is not started then.
  static HRESULT CallOnAfterUpdateCBIfNecessary();

 private:
  // ==== file copy to a new revision (KDNUserInterfaceUtilRevision.cpp) ====

  // After a revise: reads the response (*pspIDOMDocumentOnResponse) into the
  // session's PDM graph; when the first object read, the new revision, is a
  // CATIA file object without a file of its own, the old revision's file is
  // brought into the exchange folder (downloaded when it is not current
  // there), uploaded as the new revision's file, and the new revision's file
  // data are sent to the server, whose answer then stands in the response
  // handle and in the graph. S_OK also when nothing had to be copied. A
  // response without objects: "ReadPdmObjNodes.Size() > 0", nothing sent.
  // Steps done stay done when a later one fails.
  static HRESULT CopyFileToNewRevisionIfNecessary(const KDNICommunicationServices_var& spICommunicationServicesOnComm,
                                                  const KDNIPdmNode_var& spIPdmNodeOnOldRevision,
                                                  CATIDOMDocument_var* pspIDOMDocumentOnResponse);

  friend class KDNUserInterfaceUtilTestAccess;
  KDNUserInterfaceUtil() = delete;
};

#endif
