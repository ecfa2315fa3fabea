# The layer check on a planted tree: it must fail and name exactly the two wrong includes, and
# none of the allowed ones. Run with -DDENETIM=<katmanlar.cmake> -DORNEK=<planted tree>.
execute_process(COMMAND ${CMAKE_COMMAND} -DKOK=${ORNEK} -P ${DENETIM}
                RESULT_VARIABLE sonuc OUTPUT_VARIABLE cikti ERROR_VARIABLE cikti)
if(sonuc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with forbidden includes:\n${cikti}")
endif()
foreach(beklenen "capture/yasak.cpp -> panel/panel.h" "net/pencere.cpp -> QMessageBox")
  string(FIND "${cikti}" "yasak ekleme: ${beklenen}" yer)
  if(yer EQUAL -1)
    message(FATAL_ERROR "not named: ${beklenen}\n${cikti}")
  endif()
endforeach()
foreach(izinli "capture/goz.h" "core/turler.h" "QString" "core/dogru.h" "panel/dogru.cpp")
  string(FIND "${cikti}" "${izinli}" yer)
  if(NOT yer EQUAL -1)
    message(FATAL_ERROR "an allowed include was named: ${izinli}\n${cikti}")
  endif()
endforeach()
