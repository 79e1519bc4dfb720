#ifndef KDNExpDlgRelCtxCreateInfo_h
#define KDNExpDlgRelCtxCreateInfo_h
// A context-create entry of the expansion dialog: the schema object type to
// create (not owned; the schema keeps it for the life of the process). A
// plain value record.

class KDNSchemaObject;

class KDNExpDlgRelCtxCreateInfo {
 public:
  KDNExpDlgRelCtxCreateInfo() : m_pObject(nullptr) {}
  explicit KDNExpDlgRelCtxCreateInfo(KDNSchemaObject* pObject) : m_pObject(pObject) {}
  KDNExpDlgRelCtxCreateInfo(const KDNExpDlgRelCtxCreateInfo& iOther) = default;
  KDNExpDlgRelCtxCreateInfo& operator=(const KDNExpDlgRelCtxCreateInfo& iOther) = default;
  // Forgets the object; frees nothing.
  virtual ~KDNExpDlgRelCtxCreateInfo();

  KDNSchemaObject* GetObjectPtr() const { return m_pObject; }

 private:
  KDNSchemaObject* m_pObject;
};

#endif
