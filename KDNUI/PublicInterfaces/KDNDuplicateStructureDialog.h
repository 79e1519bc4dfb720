#ifndef KDNDuplicateStructureDialog_h
#define KDNDuplicateStructureDialog_h
// The duplicate-structure dialog: copies a CATIA product structure loaded
// from PDM under new part numbers. One line per product of the structure
// (and, by the user option "DuplicateStructure", per related drawing), each
// with a check mark, the old part number and the new one, typed in the edit
// frame or made by a wildcard rule. Lines of one part number (or one drawing)
// share a key and stay in step.
//
// OK checks the checked lines (empty, too long, characters, unchanged, given
// twice, a "," or ";" that neither the PDM query nor the mapping file can
// carry), then the file names the rename tool would save under: two new
// numbers giving one file name (letter case ignored unless the schema setting
// "DuplicateStructureFileNamesIgnoreCase" is "false"), or a file of that name
// in the exchange folder that is not the line's own, are refused; then asks
// PDM which new numbers exist already ("*** " marks them). A refusal shows a
// message and keeps the dialog open with everything as it was. Otherwise the
// rename run writes the two mapping files into the exchange folder, downloads
// missing drawings, runs the rename tool KDNRename as a program of its own
// (an argument vector, the installed program by its full path), and after a
// success opens the renamed documents and records where they came from; a
// failed run (a partial rename included) lists the tool's messages. The
// dialog then ends. Opening the dialog deletes nothing.
//
// Made by the duplicate command with the structure's root; lives on its own
// until OK or Cancel end it. Main (dialog) thread only.

#include <string>
#include <unordered_map>
#include <vector>

#include "CATListValCATBaseUnknown_var.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValKDNDuplicateStructureCheckBoxSetting.h"
#include "KDNDialog.h"
#include "KDNHashTableIntListValue.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"

class CATDlgCheckButton;
class CATDlgEditor;
class CATDlgMultiList;
class CATDlgPushButton;

class KDNDuplicateStructureDialog : public KDNDialog {
  CATDeclareClass;

 public:
  KDNDuplicateStructureDialog();

  // Walks the structure below the root, refuses structures not wholly loaded
  // from PDM (a message, the dialog ends), lays out the widgets and fills the
  // list. Internal failures are raised.
  void Build(const KDNIPsnNode_var& spIPsnNodeOnRootNode);

  // The drawings related to the structure's documents (one request per
  // batch), the loaded drawings' file names and the names of the listed ones.
  HRESULT ExpandRelatedDrawings(const CATListValCATBaseUnknown_var& StructureNodes,
                                CATListValCATBaseUnknown_var* pListOfPdmRelNodes,
                                CATListValCATUnicodeString* pExpandedDrawingFilenames,
                                CATListValCATUnicodeString* pLoadedCATDrawingFileNames);

  CATString GetResourceFilename(int iLevel = 0) const override;

  // One row; iIndex is the row it gets.
  HRESULT AddLine(int iVisibleTextWidth, int iIndex, const KDNIPsnNode_var& spIPsnNode,
                  const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usOldPN, int iIndentation,
                  const CATUnicodeString& usDrawingFullPath, const KDNIPdmNode_var& spIPdmNodeOnDrawing);
  // Checks or unchecks every line of the keys. Always S_OK.
  HRESULT UpdateList(const CATListValCATUnicodeString& Keys, unsigned char bCheck);

  virtual void OnApplyRuleNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void OnClearTargetNotification(CATCommand* iSender, CATNotification* iNotification,
                                         CATCommandClientData iData);
  virtual void OnChkBModifyNotification(CATCommand* iSender, CATNotification* iNotification,
                                        CATCommandClientData iData);
  virtual void OnEditorNewNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void OnOkNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void OnCancelNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void OnPBApplyNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void OnListSelectNotification(CATCommand* iSender, CATNotification* iNotification,
                                        CATCommandClientData iData);
  virtual void OnCBSelectNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void OnCBStdRuleNotification(CATCommand* iSender, CATNotification* iNotification,
                                       CATCommandClientData iData);

  // The lines, in row order (for the tests and the host).
  const CATListValKDNDuplicateStructureCheckBoxSetting& GetLines() const { return m_CheckBoxSettingList; }

  // The drawing relations by the CATIA part number of their right end (the
  // document they draw), each list in relation order: built in one pass, so
  // that each line of the list finds its drawings with one look-up.
  typedef std::unordered_map<std::string, std::vector<KDNIPdmRelNode_var>> DrawingRelationIndex;
  static HRESULT IndexDrawingRelations(const CATListValCATBaseUnknown_var& RelNodes, DrawingRelationIndex* pIndex);

  // The rename tool's program: beside this library, else in the "bin"
  // folder beside the library's folder.
  static std::string RenameProgramPath();

 protected:
  ~KDNDuplicateStructureDialog() override;

 private:
  // ---- OK (KDNDuplicateStructureDialogOk.cpp) ----
  // The checks; S_OK with the work list filled, S_FALSE after a refusal
  // (shown) or with nothing checked (*pbNothing).
  HRESULT CheckLines(CATListValKDNDuplicateStructureCheckBoxSetting* pWorkList, unsigned char* pbNothing);
  HRESULT CheckFileNames(const CATListValKDNDuplicateStructureCheckBoxSetting& WorkList, CATError** ppRefusal);
  HRESULT CheckExistingInPdm(const CATListValCATUnicodeString& BomNumbers, const CATListValCATUnicodeString& DocNumbers,
                             const CATListValCATUnicodeString& DrawingNumbers, CATListValCATUnicodeString* pExisting);
  void MarkCells(const CATUnicodeString& usNumber, bool bDrawingLines);
  HRESULT RunRename(const CATListValKDNDuplicateStructureCheckBoxSetting& WorkList);
  HRESULT DownloadFile(const KDNIPdmNode_var& spIPdmNode);
  void ReturnToDialog(CATError* pMessage);
  void SetWorking(bool bWorking);

  // Shows the row's line state in column 0 and 4.
  void ShowLineState(int iRow);
  // The value of a line's key in m_htDialogLinesForSamePN (null when absent).
  KDNHashTableIntListValue* RowsOfKey(const CATUnicodeString& usKey) const;

  KDNIPsnNode_var m_spRootPsnNode;
  CATDlgEditor* m_pEditorSourceRule = nullptr;
  CATDlgEditor* m_pEditorTargetRule = nullptr;
  CATDlgCheckButton* m_pCBStdRule = nullptr;
  CATDlgCheckButton* m_pCBDuplicateAll = nullptr;
  CATDlgMultiList* m_pStructureNodeList = nullptr;
  CATDlgEditor* m_pEditorSource = nullptr;
  CATDlgEditor* m_pEditorTarget = nullptr;
  CATDlgCheckButton* m_pCBSelect = nullptr;
  CATDlgPushButton* m_pPBApply = nullptr;
  unsigned int m_uiMaxPartNumberLength = 0xFFFFFFFFu;
  CATListValKDNDuplicateStructureCheckBoxSetting m_CheckBoxSettingList;
  // A line's key (its text; a drawing line's drawing path) -> its rows.
  CATHashTabKDNHashTableIntListValue m_htDialogLinesForSamePN;
  int m_iDrawingMode = 0;
  // Set by AddLine when a line's record refused its product (the refusal is
  // already shown): the build then ends the dialog instead of raising.
  bool m_bLineRefused = false;
};

#endif
