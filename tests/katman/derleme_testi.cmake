# The compiler's side of the layers: each fixture in derleme/ states what its folder's include root
# must and must not hold, and compiles against that root; against the whole tree (what every
# library saw before the roots) the same fixture must fail, so that its negative checks bite.
# Run with -DDERLEYICI=<c++ compiler> -DKOKLER=<build>/katman -DKAYNAK=<tree> -DORNEK=<derleme/>.
file(GLOB fiksturler "${ORNEK}/*.cpp")
if(NOT fiksturler)
  message(FATAL_ERROR "no fixtures in ${ORNEK}")
endif()
foreach(fikstur ${fiksturler})
  get_filename_component(klasor ${fikstur} NAME_WE)
  execute_process(COMMAND ${DERLEYICI} -std=c++20 -fsyntax-only -I${KOKLER}/${klasor} ${fikstur}
                  RESULT_VARIABLE sonuc OUTPUT_VARIABLE cikti ERROR_VARIABLE cikti)
  if(NOT sonuc EQUAL 0)
    message(FATAL_ERROR "${klasor}/'s include root is not what the layers allow:\n${cikti}")
  endif()
  execute_process(COMMAND ${DERLEYICI} -std=c++20 -fsyntax-only -I${KAYNAK} ${fikstur}
                  RESULT_VARIABLE sonuc OUTPUT_VARIABLE cikti ERROR_VARIABLE cikti)
  if(sonuc EQUAL 0)
    message(FATAL_ERROR "${fikstur} passes against the whole tree too: it checks nothing")
  endif()
endforeach()
