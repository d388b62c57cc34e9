// A clang plugin, loaded into every compile of the sanitizer build: each
// file of the project may use only what its own includes reach, as when it
// is compiled alone. The standard headers precompiled for every target, and
// the files before it in a unity batch, supply nothing to it.
//
// A file's reach is the file and every file its #include lines lead to, one
// after another, whether the compiler entered them there or had them
// already (the preprocessing record keeps every directive, those of the
// precompiled headers too). Every declaration the file names (a variable,
// function, enumerator, type or template, written in its own text or in a
// macro argument it writes) must have a declaration within its reach, and
// every macro it expands or tests must be defined there. What the compiler
// adds on its own (conversions, range-for's calls, operators that argument
// lookup finds) is not named by the file. System headers are not checked.
#include <clang/AST/ASTConsumer.h>
#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclTemplate.h>
#include <clang/AST/RecursiveASTVisitor.h>
#include <clang/Basic/SourceManager.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendPluginRegistry.h>
#include <clang/Lex/MacroInfo.h>
#include <clang/Lex/PPCallbacks.h>
#include <clang/Lex/PreprocessingRecord.h>
#include <clang/Lex/Preprocessor.h>
#include <llvm/ADT/DenseMap.h>
#include <llvm/ADT/DenseSet.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace clang;

using File = const FileEntry*;
using Reach = llvm::DenseSet<File>;

// A macro named in a project file: expanded, or tested by #ifdef, #ifndef
// or defined().
struct MacroUse {
  SourceLocation at;
  std::string name;
  SourceLocation defined_at;
};

class MacroUses : public PPCallbacks {
 public:
  MacroUses(SourceManager& sm, std::vector<MacroUse>& uses) : sm_(sm), uses_(uses) {}

  void MacroExpands(const Token& name, const MacroDefinition& macro, SourceRange, const MacroArgs*) override {
    add(name, macro);
  }
  void Ifdef(SourceLocation, const Token& name, const MacroDefinition& macro) override { add(name, macro); }
  void Ifndef(SourceLocation, const Token& name, const MacroDefinition& macro) override { add(name, macro); }
  void Defined(const Token& name, const MacroDefinition& macro, SourceRange) override { add(name, macro); }
  void Elifdef(SourceLocation, const Token& name, const MacroDefinition& macro) override { add(name, macro); }
  void Elifndef(SourceLocation, const Token& name, const MacroDefinition& macro) override { add(name, macro); }

 private:
  void add(const Token& name, const MacroDefinition& macro) {
    const MacroInfo* info = macro.getMacroInfo();
    // Undefined (nothing to reach), or named inside another macro's text,
    // which its own file answers for.
    if (!info || !name.getLocation().isFileID() || sm_.isInSystemHeader(name.getLocation())) return;
    if (info->isBuiltinMacro()) return;
    uses_.push_back({name.getLocation(), name.getIdentifierInfo()->getName().str(), info->getDefinitionLoc()});
  }

  SourceManager& sm_;
  std::vector<MacroUse>& uses_;
};

class Check : public ASTConsumer, public RecursiveASTVisitor<Check> {
 public:
  explicit Check(CompilerInstance& ci) : ci_(ci), sm_(ci.getSourceManager()) {
    ci.getPreprocessor().addPPCallbacks(std::make_unique<MacroUses>(sm_, macros_));
  }

  bool shouldVisitTemplateInstantiations() const { return false; }
  bool shouldVisitImplicitCode() const { return false; }

  // Only what this compile parsed: the precompiled headers' declarations
  // stay unread. Instantiations of templates come here too; their names are
  // those of the template, checked where it is written.
  bool HandleTopLevelDecl(DeclGroupRef group) override {
    for (Decl* decl : group)
      if (!instantiated(decl)) decls_.push_back(decl);
    return true;
  }

  void HandleTranslationUnit(ASTContext&) override {
    PreprocessingRecord* record = ci_.getPreprocessor().getPreprocessingRecord();
    if (!record) {
      report(sm_.getLocForStartOfFile(sm_.getMainFileID()),
             "the include check needs the preprocessing record: compile with -Xclang -detailed-preprocessing-record");
      return;
    }
    for (PreprocessedEntity* entity : *record) {
      const auto* directive = dyn_cast_or_null<InclusionDirective>(entity);
      if (!directive || !directive->getFile()) continue;
      if (File from = file_of(directive->getSourceRange().getBegin()))
        includes_[from].push_back(&directive->getFile()->getFileEntry());
    }
    // By where a declaration stands: a test's body comes from a macro of
    // a system header, and the names in it are the file's own.
    for (Decl* decl : decls_)
      if (decl->getLocation().isValid() && !sm_.isInSystemHeader(sm_.getExpansionLoc(decl->getLocation())))
        TraverseDecl(decl);
    for (const MacroUse& use : macros_) {
      File defined = file_of(use.defined_at);
      if (!defined || reaches(use.at, defined)) continue;
      report(use.at, "the macro '" + use.name + "' is defined in " + name_of(defined) +
                         ", which this file's includes do not reach: include what defines it");
    }
  }

  bool VisitDeclRefExpr(DeclRefExpr* ref) {
    const ValueDecl* decl = ref->getDecl();
    // Operators that argument lookup finds come with the operands' types.
    if (const auto* function = dyn_cast<FunctionDecl>(decl);
        function && function->isOverloadedOperator() && !ref->hasQualifier())
      return true;
    named(ref->getLocation(), decl);
    return true;
  }
  bool VisitTagTypeLoc(TagTypeLoc type) {
    named(type.getNameLoc(), type.getDecl());
    return true;
  }
  bool VisitTypedefTypeLoc(TypedefTypeLoc type) {
    named(type.getNameLoc(), type.getTypedefNameDecl());
    return true;
  }
  bool VisitTemplateSpecializationTypeLoc(TemplateSpecializationTypeLoc type) {
    if (TemplateDecl* named_template = type.getTypePtr()->getTemplateName().getAsTemplateDecl())
      named(type.getTemplateNameLoc(), named_template);
    return true;
  }
  bool VisitDeducedTemplateSpecializationTypeLoc(DeducedTemplateSpecializationTypeLoc type) {
    if (TemplateDecl* named_template = type.getTypePtr()->getTemplateName().getAsTemplateDecl())
      named(type.getTemplateNameLoc(), named_template);
    return true;
  }
  bool VisitUsingDecl(UsingDecl* decl) {
    for (const UsingShadowDecl* shadow : decl->shadows()) named(decl->getLocation(), shadow->getTargetDecl());
    return true;
  }

 private:
  void named(SourceLocation at, const Decl* decl) {
    if (!decl || at.isInvalid() || !project(at) || isa<NamespaceDecl>(decl) || decl->isImplicit()) return;
    const Decl* declared = declaration_of(decl);
    const SourceLocation written = sm_.getSpellingLoc(at);
    File here = file_of(written);
    if (!here) return;
    bool anywhere = false;
    for (const Decl* redecl : declared->redecls()) {
      // Where its name is written: a name a macro declares is the macro's.
      File in = file_of(sm_.getSpellingLoc(redecl->getLocation()));
      if (!in) return;  // built in, or from the command line
      anywhere = true;
      if (within(here, in)) return;
    }
    if (!anywhere) return;
    const auto* nameable = dyn_cast<NamedDecl>(declared);
    const std::string name = nameable ? nameable->getQualifiedNameAsString() : std::string("a declaration");
    if (!reported_.insert({here, declared}).second) return;
    report(written, "'" + name + "' is declared in " + name_of(file_of(sm_.getSpellingLoc(declared->getLocation()))) +
                        ", which this file's includes do not reach: include what declares it");
  }

  static bool instantiated(const Decl* decl) {
    if (const auto* function = dyn_cast<FunctionDecl>(decl)) return function->isTemplateInstantiation();
    if (const auto* variable = dyn_cast<VarDecl>(decl))
      return isTemplateInstantiation(variable->getTemplateSpecializationKind());
    if (const auto* record = dyn_cast<CXXRecordDecl>(decl))
      return isTemplateInstantiation(record->getTemplateSpecializationKind());
    return false;
  }

  // The declaration a use stands for: a template's, not its specialisation's
  // or instantiation's, whose place is where they were made.
  static const Decl* declaration_of(const Decl* decl) {
    if (const auto* special = dyn_cast<ClassTemplateSpecializationDecl>(decl);
        special && !isa<ClassTemplatePartialSpecializationDecl>(special) &&
        special->getSpecializationKind() != TSK_ExplicitSpecialization)
      return special->getSpecializedTemplate();
    if (const auto* function = dyn_cast<FunctionDecl>(decl)) {
      if (FunctionTemplateDecl* primary = function->getPrimaryTemplate()) return primary;
      if (const FunctionDecl* pattern = function->getTemplateInstantiationPattern()) return pattern;
    }
    if (const auto* variable = dyn_cast<VarDecl>(decl)) {
      if (const VarDecl* pattern = variable->getTemplateInstantiationPattern()) return pattern;
    }
    if (const auto* record = dyn_cast<CXXRecordDecl>(decl)) {
      if (const CXXRecordDecl* pattern = record->getTemplateInstantiationPattern()) return pattern;
    }
    return decl;
  }

  bool project(SourceLocation at) const {
    return at.isValid() && !sm_.isInSystemHeader(sm_.getSpellingLoc(at)) && file_of(sm_.getSpellingLoc(at));
  }

  File file_of(SourceLocation at) const {
    if (at.isInvalid()) return nullptr;
    const FileID id = sm_.getFileID(sm_.getExpansionLoc(at));
    OptionalFileEntryRef entry = sm_.getFileEntryRefForID(id);
    return entry ? &entry->getFileEntry() : nullptr;
  }

  static std::string name_of(File file) { return file ? file->tryGetRealPathName().str() : std::string("?"); }

  bool reaches(SourceLocation at, File target) { return within(file_of(sm_.getSpellingLoc(at)), target); }

  bool within(File from, File target) {
    if (!from) return true;
    return reach_of(from).contains(target);
  }

  const Reach& reach_of(File from) {
    auto found = reach_.find(from);
    if (found != reach_.end()) return found->second;
    Reach reach;
    std::vector<File> next{from};
    reach.insert(from);
    while (!next.empty()) {
      File file = next.back();
      next.pop_back();
      auto edges = includes_.find(file);
      if (edges == includes_.end()) continue;
      for (File included : edges->second)
        if (reach.insert(included).second) next.push_back(included);
    }
    return reach_.try_emplace(from, std::move(reach)).first->second;
  }

  void report(SourceLocation at, const std::string& message) {
    DiagnosticsEngine& diags = ci_.getDiagnostics();
    diags.Report(at, diags.getCustomDiagID(DiagnosticsEngine::Error, "%0")) << message;
  }

  CompilerInstance& ci_;
  SourceManager& sm_;
  std::vector<Decl*> decls_;
  std::vector<MacroUse> macros_;
  llvm::DenseMap<File, std::vector<File>> includes_;
  llvm::DenseMap<File, Reach> reach_;
  std::set<std::pair<File, const Decl*>> reported_;
};

class IncludeCheck : public PluginASTAction {
 protected:
  std::unique_ptr<ASTConsumer> CreateASTConsumer(CompilerInstance& ci, llvm::StringRef) override {
    // A precompiled header is checked where it is used.
    if (ci.getFrontendOpts().ProgramAction == frontend::GeneratePCH) return std::make_unique<ASTConsumer>();
    return std::make_unique<Check>(ci);
  }
  bool ParseArgs(const CompilerInstance&, const std::vector<std::string>&) override { return true; }
  ActionType getActionType() override { return AddAfterMainAction; }
};

}  // namespace

static FrontendPluginRegistry::Add<IncludeCheck> registered("include-check",
                                                             "each file uses only what its own includes reach");
