// The PostgreSQL client library and the print server's library are loaded at the first call of
// one of their functions, not at every start of the program. The two bring some twenty-five
// libraries with them (TLS, Kerberos, LDAP, the service discovery's and the message bus's
// clients), each mapped and relocated at every start whether the company database or a printer's
// trays are ever asked for or not: a third of a bare start's work. The functions the program
// calls are defined here under their own names and with their own declarations (the libraries'
// headers), and each forwards to the library's own, found once. A library that cannot be loaded,
// or lacks one of those functions, is told to the clerk by the window that needs it
// (LoadedLibraryProblem); the program goes on without it.
#include "platform/loadedlibraries.h"

#include <array>
#include <mutex>

#include <cups/cups.h>
#include <dlfcn.h>
#include <libpq-fe.h>

// The option file of a queue is read through the older interface, marked outdated (see
// printertrays.cpp).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

// Each library's functions the program calls: result type, name, parameters, how they pass on.
#define ESTATE_PQ_FUNCTIONS(F) \
  F(PGconn*, PQconnectdbParams, (const char* const* keywords, const char* const* values, int expand), \
          (keywords, values, expand)) \
  F(ConnStatusType, PQstatus, (const PGconn* conn), (conn)) \
  F(PGTransactionStatusType, PQtransactionStatus, (const PGconn* conn), (conn)) \
  F(char*, PQerrorMessage, (const PGconn* conn), (conn)) \
  F(PQnoticeProcessor, PQsetNoticeProcessor, (PGconn * conn, PQnoticeProcessor proc, void* arg), (conn, proc, arg)) \
  F(void, PQfinish, (PGconn * conn), (conn)) \
  F(PGresult*, PQexec, (PGconn * conn, const char* query), (conn, query)) \
  F(PGresult*, PQexecParams, \
          (PGconn * conn, const char* command, int n, const Oid* types, const char* const* values, const int* lengths, \
           const int* formats, int resultFormat), \
          (conn, command, n, types, values, lengths, formats, resultFormat)) \
  F(PGresult*, PQprepare, (PGconn * conn, const char* name, const char* query, int n, const Oid* types), \
          (conn, name, query, n, types)) \
  F(PGresult*, PQdescribePrepared, (PGconn * conn, const char* name), (conn, name)) \
  F(ExecStatusType, PQresultStatus, (const PGresult* res), (res)) \
  F(char*, PQresultErrorMessage, (const PGresult* res), (res)) \
  F(void, PQclear, (PGresult * res), (res)) \
  F(int, PQntuples, (const PGresult* res), (res)) \
  F(int, PQnfields, (const PGresult* res), (res)) \
  F(char*, PQfname, (const PGresult* res, int field), (res, field)) \
  F(Oid, PQftable, (const PGresult* res, int field), (res, field)) \
  F(int, PQftablecol, (const PGresult* res, int field), (res, field)) \
  F(Oid, PQftype, (const PGresult* res, int field), (res, field)) \
  F(int, PQfmod, (const PGresult* res, int field), (res, field)) \
  F(char*, PQcmdTuples, (PGresult * res), (res)) \
  F(char*, PQgetvalue, (const PGresult* res, int row, int field), (res, row, field)) \
  F(int, PQgetlength, (const PGresult* res, int row, int field), (res, row, field)) \
  F(int, PQgetisnull, (const PGresult* res, int row, int field), (res, row, field)) \
  F(unsigned char*, PQunescapeBytea, (const unsigned char* text, size_t* length), (text, length)) \
  F(void, PQfreemem, (void* ptr), (ptr))
#define ESTATE_CUPS_FUNCTIONS(F) \
  F(cups_dest_t*, cupsGetNamedDest, (http_t * http, const char* name, const char* instance), (http, name, instance)) \
  F(void, cupsFreeDests, (int count, cups_dest_t* dests), (count, dests)) \
  F(cups_dinfo_t*, cupsCopyDestInfo, (http_t * http, cups_dest_t* dest), (http, dest)) \
  F(void, cupsFreeDestInfo, (cups_dinfo_t * info), (info)) \
  F(ipp_attribute_t*, cupsFindDestSupported, (http_t * http, cups_dest_t* dest, cups_dinfo_t* info, const char* option), \
            (http, dest, info, option)) \
  F(const char*, cupsLocalizeDestValue, \
            (http_t * http, cups_dest_t* dest, cups_dinfo_t* info, const char* option, const char* value), \
            (http, dest, info, option, value)) \
  F(int, ippGetCount, (ipp_attribute_t * attr), (attr)) \
  F(const char*, ippGetString, (ipp_attribute_t * attr, int element, const char** language), (attr, element, language)) \
  F(const char*, cupsGetPPD, (const char* name), (name)) \
  F(ppd_file_t*, ppdOpenFile, (const char* file), (file)) \
  F(ppd_option_t*, ppdFindOption, (ppd_file_t * ppd, const char* keyword), (ppd, keyword)) \
  F(void, ppdClose, (ppd_file_t * ppd), (ppd))

namespace {

// What is known of one library: its file, found at the first asking with all its functions.
template <size_t Count>
struct Library {
  Library(const char* soname, const char* role, std::array<const char*, Count> names) : soname(soname), role(role), names(names) {}
  const char* soname;
  const char* role;  // what the library is to the clerk
  std::array<const char*, Count> names;
  std::once_flag once;
  std::array<void*, Count> functions{};
  QString problem;

  const QString& Problem() {
    std::call_once(once, [this] {
      const QString named = role + QString::fromUtf8(" ") + QString::fromLatin1(soname);
      void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
      if (!library) {
        problem = QString::fromUtf8("本机找不到或不能载入") + named + QString::fromUtf8("，请安装它后再试。");
        return;
      }
      for (size_t i = 0; i < Count; ++i) {
        functions[i] = ::dlsym(library, names[i]);
        if (!functions[i]) {
          problem = QString::fromUtf8("本机的") + named + QString::fromUtf8(" 缺少函数 ") + QString::fromLatin1(names[i]) +
                    QString::fromUtf8("（版本不对），请安装正确的版本后再试。");
          return;
        }
      }
    });
    return problem;
  }

  // The function at `index`, once the library is known to hold them all. A window reaching one
  // without asking first is refused as a connection is (the clerk reads why).
  void* Function(size_t index) {
    if (const QString& why = Problem(); !why.isEmpty()) throw ELibraryMissing(why);
    return functions[index];
  }
};

#define ESTATE_NAME(result, name, params, args) #name,
#define ESTATE_COUNT(result, name, params, args) +1
Library<0 ESTATE_PQ_FUNCTIONS(ESTATE_COUNT)> pq{"libpq.so.5", "数据库客户端程序库",
                                              {ESTATE_PQ_FUNCTIONS(ESTATE_NAME)}};
Library<0 ESTATE_CUPS_FUNCTIONS(ESTATE_COUNT)> cups{"libcups.so.2", "打印服务程序库",
                                                  {ESTATE_CUPS_FUNCTIONS(ESTATE_NAME)}};

// Each function's place in its library's list.
#define ESTATE_INDEX(result, name, params, args) k_##name,
enum PqFunction { ESTATE_PQ_FUNCTIONS(ESTATE_INDEX) };
enum CupsFunction { ESTATE_CUPS_FUNCTIONS(ESTATE_INDEX) };

}  // namespace

QString LoadedLibraryProblem(LoadedLibrary library) {
  return library == LoadedLibrary::CompanyDatabase ? pq.Problem() : cups.Problem();
}

QString ConnectionRefusal(const Exception& e, const QString& otherwise) {
  return dynamic_cast<const ELibraryMissing*>(&e) ? e.message() : otherwise;
}

// One function of a library: its result type, its name, its parameters and how it passes them on.
static_assert(sizeof(void*) == sizeof(void (*)()));
#define ESTATE_PQ_DEFINED(result, name, params, args) \
  result name params { return reinterpret_cast<decltype(&name)>(pq.Function(k_##name)) args; }
#define ESTATE_CUPS_DEFINED(result, name, params, args) \
  result name params { return reinterpret_cast<decltype(&name)>(cups.Function(k_##name)) args; }
ESTATE_PQ_FUNCTIONS(ESTATE_PQ_DEFINED)
ESTATE_CUPS_FUNCTIONS(ESTATE_CUPS_DEFINED)

#undef ESTATE_CUPS_DEFINED
#undef ESTATE_PQ_DEFINED
#undef ESTATE_INDEX
#undef ESTATE_COUNT
#undef ESTATE_NAME
#undef ESTATE_CUPS_FUNCTIONS
#undef ESTATE_PQ_FUNCTIONS

#pragma GCC diagnostic pop
