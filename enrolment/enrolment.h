#pragma once

namespace enrolment {

// Makes the enrolment windows known to the window registry.
void registraJanelasDaMatricula();

} // namespace enrolment
