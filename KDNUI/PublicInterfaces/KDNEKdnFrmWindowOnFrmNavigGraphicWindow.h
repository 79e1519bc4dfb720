#ifndef KDNEKdnFrmWindowOnFrmNavigGraphicWindow_h
#define KDNEKdnFrmWindowOnFrmNavigGraphicWindow_h
// The PDM side of a PDM window: the data extension of the navigation window
// (late type CATFrmNavigGraphicWindow) that implements KDNIKdnFrmWindow. It
// is made at the first request for the interface on such a window and ends
// with it.
//
// The document editor prepares it (SetNecessaryData, Initialize,
// SetLoadedFromKdnDoc) and registers the window with the session object;
// Cleanup takes it off the session's list again, cleans the window's
// rep-node container and empties the navigation box. Cleanup runs when the
// window leaves the layout (the layout's deletion event, which every live
// extension hears: each one looks up its own window in the layout, which
// answers without copying its list, so a deletion costs time linear in the
// number of windows) or when the session closes all PDM windows.
//
// The title: the display string of the one root shown, else the class names
// of the roots (three at most, then ", ..."), followed by the login part
// " (<LoggedInAs> <user>[, <SelectedDatabase>: <database>][,
// <CurrentConfigurationContext>: <variant filter>])" while a user is known;
// a neighbourhood-search window puts its mode text and ": " in front. Every
// window activation in the layout recomposes the titles of all PDM windows.
//
// Operations report failures through their results and show nothing; the
// callbacks and the destructor show what they catch (KDNCmd::
// PromptCaughtError). Main thread only.

#include "CATBaseUnknown.h"
#include "CATEventSubscriberTypedefs.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmWindowType.h"

class CATFrmNavigGraphicWindow;
class CATNotification;
class KDNKdnFrmWindowSubscriber;

class KDNEKdnFrmWindowOnFrmNavigGraphicWindow : public KDNIKdnFrmWindow {
  CATDeclareClass;

 public:
  KDNEKdnFrmWindowOnFrmNavigGraphicWindow();
  ~KDNEKdnFrmWindowOnFrmNavigGraphicWindow() override;

  HRESULT SetNecessaryData(CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow,
                           KDNIRepNodeCont_var* pspIRepNodeCont) override;
  HRESULT Initialize() override;
  HRESULT SetBackgroundColor(const CATBoolean& bCompareStructureColor) override;
  HRESULT GetFrmWindowPtr(CATFrmWindow** ppFrmWindow) override;
  HRESULT GetWindowTitle(CATUnicodeString* pusWindowTitle) override;
  HRESULT SetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) override;
  HRESULT GetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) override;
  HRESULT Update(const CATBoolean& bUpdateRootList, const CATBoolean& bRecreateRoots,
                 const CATUnicodeString& usResponseFileName) override;
  HRESULT UpdateWindowTitle() override;
  HRESULT Cleanup() override;
  void SetPdmWindowType(KDNPdmWindowType PdmWindowType) override;
  KDNPdmWindowType GetPdmWindowType() override;
  void SetLoadedFromKdnDoc(CATBoolean bLoadedFromKdnDoc) override;
  CATBoolean GetLoadedFromKdnDoc() override;

  // The display class names of the rep nodes' PDM nodes, each once, in the
  // order of first appearance.
  HRESULT GetRepNodeClassNames(const CATListValCATBaseUnknown_var& RepNodes, CATListValCATUnicodeString* pClassNames);
  // The first three names joined by ", ", and ", ..." when there are more.
  HRESULT WriteClassNamesToString(const CATListValCATUnicodeString& ClassNames, CATUnicodeString* pusString);

  // The layout's events (any window's); their arguments are not used.
  void OnWindowActivatedCallback(CATCallbackEvent iEvent, void* iPublisher, CATNotification* iNotification,
                                 CATSubscriberData iData, CATCallback iCallback);
  void OnWindowDeletedCallback(CATCallbackEvent iEvent, void* iPublisher, CATNotification* iNotification,
                               CATSubscriberData iData, CATCallback iCallback);

  // The trace name of a window type ("Invalid KDNPdmWindowType !" for any
  // other value).
  static const char* PdmWindowTypeName(int iPdmWindowType);

 private:
  KDNEKdnFrmWindowOnFrmNavigGraphicWindow(const KDNEKdnFrmWindowOnFrmNavigGraphicWindow&) = delete;
  KDNEKdnFrmWindowOnFrmNavigGraphicWindow& operator=(const KDNEKdnFrmWindowOnFrmNavigGraphicWindow&) = delete;

  CATUnicodeString m_usWindowTitle;
  CATFrmNavigGraphicWindow* m_pFrmNavigGraphicWindow;
  KDNIRepNodeCont_var m_spIRepNodeCont;
  KDNPdmWindowType m_PdmWindowType;
  CATBoolean m_bLoadedFromKdnDoc;
  // Holds the extension's subscriptions on the layout.
  KDNKdnFrmWindowSubscriber* m_pSubscriber;
};

#endif
