#ifndef KDNInfoListDialog_h
#define KDNInfoListDialog_h
// The session's information list: the user messages, the server's messages
// and the lists of files and nodes an action collected, shown at the end of
// the action as one text with a section per list and a verdict (success,
// success with warnings, failure) under it. The session object (KDNIGlobal)
// owns the one dialog; it makes it for the first message and discards it
// (DeleteInfoListDialog), which the window's close box asks it to do.
//
// Adding: an entry marked "unique" below is appended only when its list
// holds no equal entry (empty texts are always appended); each list keeps a
// hash set of its entries beside it, so adding stays constant time however
// long the list grows, and the entries keep the order they came in. A file
// that failed to upload and a node that could not be deleted are listed
// once by their name, with the first reason given.
//
// The node forms read their texts from the node: its description string
// (one line), the display name of its class, the PDM object name of a
// CATIA file node's file-object information, the CATIA file name of a file
// object. A null node or a text that cannot be read is an internal error
// and adds nothing.
//
// Main (dialog) thread only.

#include <memory>

#include "CATListOfCATUnicodeString.h"
#include "KDNDialog.h"
#include "KDNMessageType.h"
#include "KDNPdmMessage.h"

class CATDlgEditor;
class CATDlgLabel;
class CATError;
class KDNInfoListEntries;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
class KDNSynchronizePartState;

class KDNInfoListDialog : public KDNDialog {
 public:
  // On the application window of the frame, hidden until Show.
  KDNInfoListDialog();
  // A dialog named iName with the window style iStyle under iParent.
  KDNInfoListDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle);

  // The widgets and the close callback; the dialog stays hidden.
  HRESULT Build();

  // ---- adding ----
  // By kind: errors (unless already a server-response error), warnings,
  // informations, anything else an internal error. Unique.
  HRESULT AddMessage(const CATUnicodeString& usText, KDNMessageType iType);
  // By the object's class (KDNError, KDNWarning, KDNInformation, else an
  // internal error); its text as one entry or one entry per line. Unique per entry.
  HRESULT AddMessage(CATError* pMessage, unsigned char bAsOneEntry);
  // The server's messages as one batch, separated from an earlier batch by
  // an empty entry; unique unless bAllowDuplicates; informations left out
  // with bSkipInformations.
  HRESULT AddMessagesFromPdm(const CATListValKDNPdmMessage& PdmMessages, unsigned char bAllowDuplicates,
                             unsigned char bSkipInformations);
  // When the part needs a PDM update: an empty line, the line
  // 'Part number "NUMBER":' and one line per necessary action, among the
  // informations (no duplicate test). bIncludeNonBomActions goes to the
  // state's NeedsPdmUpdate.
  HRESULT AddNecessaryPdmActions(KDNSynchronizePartState* pSynchronizePartState, unsigned char bIncludeNonBomActions);
  // The information on auxiliary nodes that cannot be synchronised, among
  // the informations (nothing when no message is made).
  HRESULT AddInvalidAuxPsnNodeForSync(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                      const CATListValCATUnicodeString& iTexts);
  HRESULT AddSoapResponseError(const CATUnicodeString& usText);                 // unique
  HRESULT AddDownloadedFile(const CATUnicodeString& usFileName);                // unique
  // "name ( reason )" with a reason; unique as a whole entry.
  HRESULT AddCouldNotDownloadFile(const CATUnicodeString& usFileName, const CATUnicodeString& usReason);
  HRESULT AddFileOpenedInCatia(const CATUnicodeString& usFileName);             // unique
  HRESULT AddFileOpenedInCatiaAndOutdated(const CATUnicodeString& usFileName);  // unique
  HRESULT AddDocumentCouldNotBeSaved(const CATUnicodeString& usDocumentName);   // unique
  // "description  (class display name)"; unique as a whole entry.
  HRESULT AddUpdatedPdmNode(const KDNIPdmNode_var& spIPdmNode);
  // "description: reason"; unique as a whole entry.
  HRESULT AddPdmNodeUpdateFailed(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usReason);
  HRESULT AddUploadedFile(const CATUnicodeString& usFileName);                  // unique
  // The PDM object name of the CATIA file node, as the name form.
  HRESULT AddUploadedFile(const CATBaseUnknown_var& spCatiaFilePdmNode);
  // "name (reason)" with a reason; once per name.
  HRESULT AddFileUploadFailed(const CATUnicodeString& usFileName, const CATUnicodeString& usReason);
  // The CATIA file name of the file object, without a reason, as the name form.
  HRESULT AddFileUploadFailed(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFile);
  HRESULT AddDeletedNode(const CATUnicodeString& usNodeName);                   // unique
  // "name reason"; once per name.
  HRESULT AddCouldNotDeleteNode(const CATUnicodeString& usNodeName, const CATUnicodeString& usReason);

  // ---- reading ----
  // Clears every section, the server-message records and both flags.
  virtual void Empty();
  // Appends the sections that are not empty, each as its title, its lines
  // and an empty line: server-response errors to pSoapResponseErrors, errors
  // to pUserErrors, warnings to pUserWarnings and informations to
  // pUserInformations (each list may be null). *pbHasWarnings and
  // *pbHasErrors (each optional) tell whether a warning respectively an
  // error was added since the list was last emptied. Always S_OK.
  virtual HRESULT GetMessages(CATListValCATUnicodeString* pSoapResponseErrors, CATListValCATUnicodeString* pUserErrors,
                              CATListValCATUnicodeString* pUserWarnings, CATListValCATUnicodeString* pUserInformations,
                              bool* pbHasWarnings, bool* pbHasErrors);
  // Whether all message and file sections are empty.
  virtual void IsEmpty(bool* pbIsEmpty);
  // The server's messages behind the "MessagesFromPdm" section.
  HRESULT GetPdmMessages(CATListValKDNPdmMessage* pPdmMessages);
  HRESULT GetFilesUploadFailed(CATListValCATUnicodeString* pFiles);
  int GetNumUploadFailed();
  // The kind of a message object by its class; another class is an error
  // and a failure.
  static HRESULT GetMessageType(CATError* pError, KDNMessageType* pMessageType);

  // ---- showing ----
  void DisableShowDialog() { m_bShowDialogDisabled = true; }
  void EnableShowDialog() { m_bShowDialogDisabled = false; }
  // The holder's pointer to this dialog, cleared when the dialog goes by any
  // road (with its parent window, for one), so that the holder is never left
  // with a dangling pointer; null for none.
  void SetHolder(KDNInfoListDialog** ppHolder) { m_ppHolder = ppHolder; }
  // Appends the lines Show writes into the editor: each section that has
  // entries, in the shown order, as its heading, its entries one line each
  // (line feeds and "@EOL@" as blanks, detail tags left out), its trailer
  // where it has one, and an empty line (nothing for null).
  void GetShownLines(CATListValCATUnicodeString* pLines) const;
  // Fills the editor from the sections and shows the dialog with its verdict
  // (nothing while showing is disabled).
  virtual void Show();
  // The verdict's icon name after the last Show ("" before).
  const CATString& GetVerdictIcon() const { return m_VerdictIcon; }
  // The information lists of the process number, from 1 on and in one
  // sequence, each verdict they give and each start of a collection (a list
  // made, or emptied): the number of this list's last verdict (0 before its
  // first Show), the number its collection started under, and the newest
  // number given by any list. The user reads a verdict anew each time it is
  // given, also the same one again; what a verdict reads of the collection is
  // new to the user when the collection started after a given moment.
  int GetVerdictNumber() const { return m_iVerdictNumber; }
  int GetCollectionNumber() const { return m_iCollectionNumber; }
  static int GetNewestNumber();

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNInfoListDialog() override;

 private:
  enum Section {
    UserInformations,
    MessagesFromPdm,
    DownloadedFiles,
    UpdatedPdmNodes,
    UploadedFiles,
    DeletedNodes,
    UserWarnings,
    FilesOpenedInCatia,
    FilesOpenedInCatiaAndOutdated,
    CouldNotDownloadFiles,
    DocumentsCouldNotBeSaved,
    FailedPdmNodeUpdates,
    UploadFailedFiles,
    NodesNotDeleted,
    InternalErrors,
    UserErrors,
    SoapResponseErrors,
    SectionCount
  };
  KDNInfoListEntries& List(Section iSection) const;
  void AppendSection(Section iSection, CATListValCATUnicodeString* pOutput) const;
  // One message of the server into "MessagesFromPdm" (its kind sets the
  // flags; an information is left out with bSkipInformations).
  HRESULT AddMessageFromPdm(const KDNPdmMessage& PdmMessage, unsigned char bAllowDuplicates,
                            unsigned char bSkipInformations);
  // Writes one section at the end of the editor when its list has entries:
  // the heading (the text of pcHeadingKey, "KDNInfoListDialog." and the
  // section's name), the entries one line each, the trailer (pcTrailerKey)
  // when given, and an empty line.
  HRESULT AddDialogLines(const KDNInfoListEntries& iList, const char* pcHeadingKey, const char* pcTrailerKey);
  void OnWindowCloseCallback(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  CATDlgEditor* m_pInformationList = nullptr;
  CATDlgLabel* m_pStatusPictureLabel = nullptr;
  CATDlgLabel* m_pStatusEmptyLabel = nullptr;
  CATDlgLabel* m_pStatusMessageLabel = nullptr;
  bool m_bHasWarnings = false;
  bool m_bHasErrors = false;
  bool m_bShowDialogDisabled = false;
  // The lists, each with the hash set of its entries beside it.
  std::unique_ptr<KDNInfoListEntries> m_InternalErrorMessages;
  std::unique_ptr<KDNInfoListEntries> m_UserErrorNlsMessages;
  std::unique_ptr<KDNInfoListEntries> m_UserWarningNlsMessages;
  std::unique_ptr<KDNInfoListEntries> m_UserInformationNlsMessages;
  std::unique_ptr<KDNInfoListEntries> m_MessagesFromPdm;
  CATListValKDNPdmMessage m_PdmMessages;
  std::unique_ptr<KDNInfoListEntries> m_SoapResponseErrorNlsMessages;
  std::unique_ptr<KDNInfoListEntries> m_NotDownloadedFiles;
  std::unique_ptr<KDNInfoListEntries> m_DownloadedFiles;
  std::unique_ptr<KDNInfoListEntries> m_FilesOpenedInCatia;
  std::unique_ptr<KDNInfoListEntries> m_FilesOpenedInCatiaAndOutdated;
  std::unique_ptr<KDNInfoListEntries> m_DocumentsThatCouldNotBeSaved;
  std::unique_ptr<KDNInfoListEntries> m_UpdatedPdmNodes;
  std::unique_ptr<KDNInfoListEntries> m_FailedPdmNodeUpdates;
  std::unique_ptr<KDNInfoListEntries> m_UploadedFiles;
  std::unique_ptr<KDNInfoListEntries> m_UploadFailedFiles;
  std::unique_ptr<KDNInfoListEntries> m_DeletedNodes;
  std::unique_ptr<KDNInfoListEntries> m_NodesNotDeleted;
  // The names behind the entries of the two lists that are kept once per name.
  std::unique_ptr<KDNInfoListEntries> m_pUploadFailedNames;
  std::unique_ptr<KDNInfoListEntries> m_pNotDeletedNames;
  CATString m_VerdictIcon;
  int m_iVerdictNumber = 0;
  int m_iCollectionNumber = 0;
  KDNInfoListDialog** m_ppHolder = nullptr;
};

#endif
