#pragma once

namespace Halvex::Plink {

// Registers ActionController and its editor fields for level templates.
// Call once at start-up; calling again replaces the registration.
void RegisterActionComponents();

}  // namespace Halvex::Plink
