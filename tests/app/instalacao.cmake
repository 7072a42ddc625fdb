# cmake -DARVORE=<build> -DPREFIXO=<dir> -DBINDIR=bin -DDATADIR=share -DARQUIVOS_INSTALADOS=../share/brivon2003 -P instalacao.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIXO}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${ARVORE}" --prefix "${PREFIXO}"
                RESULT_VARIABLE resultado OUTPUT_QUIET)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${resultado}")
endif()

set(programa "${PREFIXO}/${BINDIR}/brivon2003")
# Where the program looks for what it comes with, from its own folder.
get_filename_component(compartilhado "${PREFIXO}/${BINDIR}/${ARQUIVOS_INSTALADOS}" ABSOLUTE)
set(esperados
  "${programa}"
  "${compartilhado}/tabelas.db"
  "${compartilhado}/Ajuda.html"
  "${PREFIXO}/${DATADIR}/icons/hicolor/128x128/apps/brivon2003.png"
  "${PREFIXO}/${DATADIR}/applications/brivon2003.desktop")
foreach(arquivo IN LISTS esperados)
  if(NOT EXISTS "${arquivo}")
    message(FATAL_ERROR "not installed: ${arquivo}")
  endif()
endforeach()
execute_process(COMMAND test -x "${programa}" RESULT_VARIABLE executavel)
if(NOT executavel EQUAL 0)
  message(FATAL_ERROR "not executable: ${programa}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${ARVORE}/tabelas.db" "${compartilhado}/tabelas.db"
                RESULT_VARIABLE diferentes)
if(NOT diferentes EQUAL 0)
  message(FATAL_ERROR "installed tabelas.db differs from the generated one")
endif()

file(READ "${PREFIXO}/${DATADIR}/applications/brivon2003.desktop" entrada)
foreach(linha IN ITEMS "[Desktop Entry]" "Type=Application" "Exec=\"${programa}\"" "Icon=brivon2003")
  string(FIND "\n${entrada}" "\n${linha}\n" achou)
  if(achou EQUAL -1)
    message(FATAL_ERROR "menu entry lacks ${linha}:\n${entrada}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIXO}")
