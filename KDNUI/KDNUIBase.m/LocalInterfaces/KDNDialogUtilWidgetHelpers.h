#ifndef KDNDialogUtilWidgetHelpers_h
#define KDNDialogUtilWidgetHelpers_h
// What the widget creators of the schema-driven forms share: the label, the
// required marker, the effective mode of the editable-attribute list and the
// data-source lookup.

#include "CATString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNDataSourceContainer.h"

class CATDlgLabel;
class KDNDialogElementContainer;
class KDNSchemaForm;

namespace kdn_dialog_widgets {

// One reference to a data-source container, given back at the end of the
// scope; a field that keeps the container takes a reference of its own.
class DataSourceHold {
 public:
  DataSourceHold() = default;
  ~DataSourceHold() {
    if (m_pContainer) m_pContainer->Release();
  }
  void Take(KDNDataSourceContainer* pContainer) {
    if (m_pContainer) m_pContainer->Release();
    m_pContainer = pContainer;
  }
  KDNDataSourceContainer* Get() const { return m_pContainer; }
  KDNDataSourceContainer* operator->() const { return m_pContainer; }

 private:
  DataSourceHold(const DataSourceHold&) = delete;
  DataSourceHold& operator=(const DataSourceHold&) = delete;
  KDNDataSourceContainer* m_pContainer = nullptr;
};

CATString WidgetName(const CATUnicodeString& usName);
// The label (the display name) in column 0 of the field's row.
CATDlgLabel* CreateLabel(KDNDialogElementContainer* pField);
// " * " in column 2 of the field's row.
void CreateRequiredMarker(KDNDialogElementContainer* pField);
// The field's mode as the editable-attribute list makes it.
CATUnicodeString EffectiveMode(const KDNDialogElementContainer* pField);
// The field's data source (usAttrName as the attribute), one reference held.
HRESULT LookUpDataSource(const KDNDialogElementContainer* pField, const CATUnicodeString& usAttrName,
                         const KDNSchemaForm* pSchemaForm, DataSourceHold& oContainer);

}  // namespace kdn_dialog_widgets

#endif
