#ifndef KDNFrmWindow_h
#define KDNFrmWindow_h
// A frame window of the program's own that shows the tree of rep nodes of a
// PDM window in a navigation box drawn in a 2D navigation viewer, and
// rebuilds or refreshes that graph on the notification
// KDNUpdateKdnWindowNotif (AnalyseNotification; other notifications go on
// to the parent).
//
// The viewer and the box are made with the window under the dialog
// document given, else under the window itself; either way they belong to
// the window's dialog tree and end with it (the window's own pointers are
// only cleared). The window declares no late type of its own: it answers
// type and interface queries as a CATFrmWindow, so a rebuild of the roots
// finds a rep-node container only where a PDM window's data answers on it.
// It cannot be duplicated, and its DeleteWindow does nothing (the layout's
// deletion of a frame window is CATFrmWindow's).
//
// A refresh without rebuild updates the graph node of every root shown and
// of every descendant of those roots; a rep node shown by no graph node, or
// by several, is left out. The constructor shows what it catches
// (KDNCmd::PromptCaughtError) and keeps what it made so far. Main thread
// only.

#include "CATCommand.h"
#include "CATFrmWindow.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"

class CATDlgDocument;
class CATFrmEditor;
class CATIGraphNode_var;
class CATNavigBox;
class CATNavigation2DViewer;
class CATNotification;
class CATViewer;
class KDNIRepNode_var;

class KDNFrmWindow : public CATFrmWindow {
 public:
  KDNFrmWindow(const CATUnicodeString& usWindowName, CATFrmEditor* pFrmEditor, CATDlgDocument* pDlgDocument);
  // The copy shares the editor, the document, the viewer and the box.
  KDNFrmWindow(KDNFrmWindow& iOther);
  KDNFrmWindow& operator=(KDNFrmWindow& iOther);
  ~KDNFrmWindow() override;

  virtual CATNotifPropagationMode AnalyseNotification(CATCommand* pFromCommand, CATNotification* pNotification);
  // Null: the window cannot be duplicated.
  virtual CATFrmWindow* DuplicateWindow();
  // Does nothing.
  virtual void DeleteWindow();
  virtual CATFrmEditor* GetEditor();

  // Rebuilds the roots from the window's rep-node container, or refreshes
  // the graph nodes shown.
  virtual HRESULT UpdateWindow(unsigned char bRecreateRootNodes);
  // Null: the window has no graphic viewer.
  virtual CATViewer* GetGraphicViewer();
  virtual CATNavigBox* GetNavigBox();
  virtual CATViewer* GetNavigViewer();

 private:
  HRESULT GetNodeComponentFromRepNode(const KDNIRepNode_var& spIRepNode, CATIGraphNode_var* pspIGraphNode);
  HRESULT UpdateNavigBox(unsigned char bRecreateRootNodes);
  HRESULT UpdateRepNodes(const CATListValCATBaseUnknown_var& RepNodes);

  CATUnicodeString m_usWindowName;
  CATFrmEditor* m_pFrmEditor;
  CATDlgDocument* m_pDlgDocument;
  CATNavigation2DViewer* m_pNavigViewer;
  CATNavigBox* m_pNavigBox;
};

#endif
