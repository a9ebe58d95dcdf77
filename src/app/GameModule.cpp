// The game library's anchor: every game folder adds its own files beside this one.
namespace fortfire {
const char* GameName() { return "Fortfire"; }
}  // namespace fortfire
