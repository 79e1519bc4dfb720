#ifndef KDNOpenInArasCmd_h
#define KDNOpenInArasCmd_h
// The open-in-web-client command: one PDM object opened in the PDM server's
// web client in a web browser, then the web client's window brought to the
// front. It never talks to the PDM server.
//
// The object: the active node of the current CATIA window (the model
// workbenches' toolbar header, whose argument is a byte of value 1), the
// nodes the query dialog hands over, else the current selection (the
// context entries of the product tree and the PDM window); with nothing
// selected the current window's root product stands in. None: a warning;
// several: an information; nothing is opened then.
//
// The address: the base address (the environment variable
// "KDN_ARAS_CLIENT_TARGET_URL" when it is not empty, else the schema's SOAP
// target address), "/", the session's "OpenInArasClientUri" when it is not
// empty, "?StartItem=", the item type (the first piece of the object's class
// value between "/") and ":" and the object's PDM key, item type and key
// percent-encoded. Only an http or https base address is used: anything
// else is refused with the reason in the information list and nothing is
// started.
//
// The browser: the program the environment variable "KDN_WEBBROWSER" names
// (else the desktop's opener of addresses, "xdg-open"), started with an
// argument vector, never through a shell: the address is one argument, the
// options of "KDN_WEBBROWSER_OPTIONS" (split as a command line is) follow
// it. A browser that cannot be started is an error box
// ("OpenInArasFailed_1260" with the system's reason); the web client's
// window is still brought to the front and the command ends normally.
//
// Runs as a command and ends itself. Main thread only.

#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNCmd.h"

class KDNOpenInArasCmd : public KDNCmd {
 public:
  // The candidates as given (the query dialog's objects); none: the
  // selection at the run.
  explicit KDNOpenInArasCmd(const CATListValCATBaseUnknown_var& PdmNodes);
  ~KDNOpenInArasCmd() override;
  KDNOpenInArasCmd(const KDNOpenInArasCmd&) = delete;
  KDNOpenInArasCmd& operator=(const KDNOpenInArasCmd&) = delete;

  HRESULT Execute() override;

  // Take the active node of the current window instead of the selection.
  void SetUseActiveNode(bool bUseActiveNode) { m_bUseActiveNode = bUseActiveNode; }

  // The web-client address of the object (see above); E_INVALIDARG and the
  // reason in *pusReason (address untouched) for a base address that is not
  // http or https and an empty item type.
  static HRESULT BuildWebClientAddress(const CATUnicodeString& usBaseAddress, const CATUnicodeString& usClientUri,
                                       const CATUnicodeString& usItemType, const CATUnicodeString& usKey,
                                       CATUnicodeString* pusAddress, CATUnicodeString* pusReason);

 private:
  HRESULT CollectCandidates();

  bool m_bUseActiveNode = false;
  CATListValCATBaseUnknown_var m_PdmNodeList;
};

#endif
