#ifndef KDNCusCtxActionCmd_h
#define KDNCusCtxActionCmd_h
// The custom context action: one action the schema defines for PDM object
// or relation types ("customContextAction"), carried out on the PDM server by
// the server method of the same name, on the nodes given.
//
// Made by class name from a PDM window's custom-action header (its argument
// is the header's copy of the action name; the command works on the current
// selection) or from the query dialog (its creation record: the action name
// and the tree node of the dialog's selected result line, the one node the
// command works on). The command keeps its own copy of the name from the
// start.
//
// Execute keeps the nodes whose schema type defines the action (the others,
// and records without a PDM node, such as a selection in a CATIA window, are
// skipped with a trace line), asks once for confirmation when any of them
// wants it (the descriptions of all of them listed), and calls the server
// method once for all of them with "ProcessMultipleNodes" "true" unless one
// of them does not allow it. The server's answer goes into the session's
// PDM graph and the PDM windows (KDNUserInterfaceUtil::
// PerformCustomMethodPdmCall); a failing server method is returned, after
// the information list with the server's messages was shown.
//
// Without an action name nothing happens. When no given node supports the
// action the user is told so and nothing is sent. An action with a dialog
// form for one of the nodes needs the update-attributes dialog, which this
// program does not have: the user is told so and nothing is sent. A No to
// the confirmation sends nothing. Every success ends the command; a failure
// goes to the framework.

#include "CATUnicodeString.h"
#include "KDNCmd.h"

class KDNCusCtxActionCmd : public KDNCmd {
 public:
  // pusActionName: the action (copied; null: none); spIRepNode: the one tree
  // node to act on (null: the selection).
  KDNCusCtxActionCmd(const CATUnicodeString* pusActionName, const CATBaseUnknown_var& spIRepNode);
  ~KDNCusCtxActionCmd() override;

  HRESULT Execute() override;

 private:
  KDNCusCtxActionCmd(const KDNCusCtxActionCmd&) = delete;
  KDNCusCtxActionCmd& operator=(const KDNCusCtxActionCmd&) = delete;

  bool m_bHasActionName;
  CATUnicodeString m_usActionName;
  CATBaseUnknown_var m_spIRepNodeOnGivenNode;
};

#endif
