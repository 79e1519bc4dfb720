// The PDM document's frame editor (made on first request, forgotten when the
// frame reports it closed) and the alias of the document type.

#include "CATDocument.h"
#include "CATFrmLayout.h"
#include "CATFrmObjectEditor.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNModelDocExtensions.h"

// Ties one frame editor to each PDM document and keeps it in step with the frame. GetEditor
// creates the editor and subscribes to the current layout's close event; the subscriber passes the
// reported editor to SetEditorToNullWhenClosed, which clears the pointer, so the next GetEditor
// starts afresh. The alias extension is independent of this and only supplies the document suffix.
CATImplementClass(KDNEEditorOnDoc, DataExtension, CATBaseUnknown, KDNDoc);
CATImplementBOA(CATIEditor, KDNEEditorOnDoc);
CATImplementClass(KDNEDocAliasOnDocument, DataExtension, CATBaseUnknown, KDNDocument);
CATImplementBOA(CATIDocAlias, KDNEDocAliasOnDocument);

// The subscriber of the layout's editor events for one editor extension.
class KDNEEditorCloseSubscriber : public CATEventSubscriber {
 public:
  explicit KDNEEditorCloseSubscriber(KDNEEditorOnDoc* pOwner) : m_pOwner(pOwner) {}
  void OnEditorCloseEnded(CATCallbackEvent, void* iPublisher, CATNotification*, CATSubscriberData, CATCallback) {
    CATBaseUnknown* pPublisher = static_cast<CATBaseUnknown*>(iPublisher);
    // A publisher that is not a CATFrmEditor becomes null here, and the owner ignores null.
    m_pOwner->SetEditorToNullWhenClosed(dynamic_cast<CATFrmEditor*>(pPublisher));
  }

 private:
  // Back pointer without a reference; the owner creates this subscriber and releases it in its
  // destructor.
  KDNEEditorOnDoc* m_pOwner;
};

KDNEEditorOnDoc::KDNEEditorOnDoc() : m_pEditor(NULL), m_pSubscriber(new KDNEEditorCloseSubscriber(this)) {}

KDNEEditorOnDoc::~KDNEEditorOnDoc() {
  KDN_DEBUG_SCOPE("KDNEEditorOnDoc::~KDNEEditorOnDoc");
  // Only the pointer is dropped; the editor is neither deleted nor released here.
  m_pEditor = NULL;
  CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
  if (pFrmLayout)
    m_pSubscriber->RemoveSubscriberCallbacks(pFrmLayout);
  else
    KDN_TRACE("pFrmLayout == NULL");
  // Its destruction removes any callback it still has.
  m_pSubscriber->Release();
  m_pSubscriber = NULL;
}

CATFrmEditor* KDNEEditorOnDoc::GetEditor() {
  KDN_DEBUG_SCOPE("KDNEEditorOnDoc::GetEditor");
  CATDocument* pDocument = dynamic_cast<CATDocument*>(GetImpl());
  KDN_CHECK_ASSERT_THROW(pDocument != NULL);
  // While an editor is remembered, it is returned as is and no second callback is added.
  if (!m_pEditor) {
    m_pEditor = new CATFrmObjectEditor(pDocument);
    KDN_CHECK_ASSERT_THROW(m_pEditor != NULL);
    CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
    if (pFrmLayout)
      m_pSubscriber->AddCallback(pFrmLayout, CATFrmEditor::EDITOR_CLOSE_ENDED(),
                                 static_cast<CATSubscriberMethod>(&KDNEEditorCloseSubscriber::OnEditorCloseEnded),
                                 NULL);
  }
  return m_pEditor;
}

void KDNEEditorOnDoc::SetEditorToNullWhenClosed(CATFrmEditor* pClosedEditor) {
  KDN_DEBUG_SCOPE("KDNEEditorOnDoc::SetEditorToNullWhenClosed");
  // The layout also reports editors of other documents, so only a matching pointer goes further.
  if (!pClosedEditor || pClosedEditor != m_pEditor) return;
  CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
  // Undoes GetEditor's subscription; otherwise each close and reopen would leave one more callback
  // on the layout.
  if (pFrmLayout) m_pSubscriber->RemoveSubscriberCallbacks(pFrmLayout);
  m_pEditor = NULL;
}

KDNEDocAliasOnDocument::KDNEDocAliasOnDocument() {}
KDNEDocAliasOnDocument::~KDNEDocAliasOnDocument() {}
CATUnicodeString KDNEDocAliasOnDocument::GiveDocSuffix() { return "KDNDoc"; }
